#pragma once
// How a form class names its fields and handlers for its description: the fields are bound to
// the controls of the same name as they are created, the handlers to the events that name them.
#include "Component.h"

#include <functional>
#include <string>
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
    template <class F, class C>
    FormBinding& Field(const char* name, C* F::*member)
    {
        fields_.push_back({name, ClassNameOf<C>(), [member](TForm& form, TComponent* c) {
                               C* typed = dynamic_cast<C*>(c);
                               if (!typed)
                                   return false;
                               static_cast<F&>(form).*member = typed;
                               return true;
                           }});
        return *this;
    }

    template <class F>
    FormBinding& Handler(const char* name, void (F::*method)(TObject*))
    {
        handlers_.push_back({name, [method](TForm& form) -> TNotifyEvent {
                                 F* self = &static_cast<F&>(form);
                                 return [self, method](TObject* sender) { (self->*method)(sender); };
                             }});
        return *this;
    }

    struct FieldSlot {
        std::string name;
        std::string className;
        std::function<bool(TForm&, TComponent*)> bind; // false if the component is of another class
    };
    struct HandlerSlot {
        std::string name;
        std::function<TNotifyEvent(TForm&)> make;
    };

    const std::vector<FieldSlot>& Fields() const { return fields_; }
    const std::vector<HandlerSlot>& Handlers() const { return handlers_; }

private:
    std::vector<FieldSlot> fields_;
    std::vector<HandlerSlot> handlers_;
};

} // namespace vcl
