#pragma once
// How a form class names its fields and handlers for its description: the fields are bound to
// the controls of the same name as they are created, the handlers to the events that name them.
#include "Component.h"

#include <vector>

namespace vcl {

class TForm;
struct ClassInfo;
const char* ClassInfoName(const ClassInfo& info);

template <class C>
const char* ClassNameOf()
{
    return ClassInfoName(C::Info());
}

class FormBinding {
public:
    // The names are not copied: they live as long as the binding (a form's are literals).
    template <class F, class C>
    FormBinding& Field(const char* name, C* F::*member)
    {
        return Add(FieldSlot{name, &C::Info(), &Bind<F, C>, reinterpret_cast<Member>(member)});
    }

    template <class F>
    FormBinding& Handler(const char* name, void (F::*method)(TObject*))
    {
        return Add(HandlerSlot{name, static_cast<Method>(method)});
    }

    // A form's field, held as this common type and cast back to its own by the binder made with
    // it (the language gives back the original member from such a round trip). A plain function
    // and the member, not a capturing function object: that would bring the code and type
    // information of a function object for each class of field.
    using Member = TComponent* TForm::*;
    // The reader binds a field only to a component whose class is the field's or derives from
    // it (ClassInfo's base).
    struct FieldSlot {
        const char* name;      // not owned
        const ClassInfo* info; // the field's class, not owned
        void (*bind)(TForm&, TComponent*, Member);
        Member member;
    };
    // A handler of some form class, as a method of the form it is called on.
    using Method = void (TForm::*)(TObject*);
    struct HandlerSlot {
        const char* name; // not owned
        Method method;
    };

    const std::vector<FieldSlot>& Fields() const { return fields_; }
    const std::vector<HandlerSlot>& Handlers() const { return handlers_; }

private:
    FormBinding& Add(const FieldSlot& field);
    FormBinding& Add(const HandlerSlot& handler);

    template <class F, class C>
    static void Bind(TForm& form, TComponent* c, Member member)
    {
        static_cast<F&>(form).*reinterpret_cast<C* F::*>(member) = static_cast<C*>(c);
    }

    std::vector<FieldSlot> fields_;
    std::vector<HandlerSlot> handlers_;
};

} // namespace vcl
