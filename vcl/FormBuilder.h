#pragma once
// The steps that make a form from its description, shared by the text reader (FormReader) and
// the construction data the build makes from a description (FormData): name the form, make each
// control on its parent and bind the form's field of its name, set each property through its
// class's setter, and check at the end that every field found its control. Each fault throws
// EFormError with the position and control path of the context.
#include "ClassInfo.h"

#include <string>
#include <vector>

namespace vcl {

class TWinControl;

class FormBuilder {
public:
    FormBuilder(TForm& form, const std::string& source, const FormBinding& binding);

    // The context of the form itself, named `name`; fails unless the form is of class className.
    LoadContext Root(const std::string& name, const std::string& className, const dfm::Position& pos);
    // Makes a control of `info` named `name` on parent, and binds the form's field of that name.
    // className is the class as the description writes it; x is the new control's context.
    TComponent* Make(const ClassInfo& info, const std::string& className, const std::string& name,
                     TWinControl* parent, const dfm::Position& pos, LoadContext& x);
    // Sets one property; a toolkit exception from the setter becomes an EFormError at the value.
    void Set(TComponent& target, const PropertyInfo& property, const char* writtenName,
             const dfm::Value& value, LoadContext& x);
    // Fails if a field of the form has no control; x is the form's context.
    void Finish(const dfm::Position& rootPos, LoadContext& x) const;

    TForm& Form() const { return form_; }
    const std::string& Source() const { return source_; }
    const FormBinding& Binding() const { return binding_; }

private:
    TForm& form_;
    const std::string& source_;
    const FormBinding& binding_;
    std::vector<bool> bound_; // by the binding's fields, those bound so far
};

} // namespace vcl
