/*
 * Turns the objects of a description into live components, whether the caller reads text or
 * replays data. Root checks and names the form, Make and Set then run for the objects in turn, and
 * Finish closes the run. Make and Finish share bound_, which has one flag for each field of the
 * binding.
 */
#include "FormBuilder.h"

#include "Form.h"

namespace vcl {

// bound_ gets its size here, so the binding must already hold all its fields.
FormBuilder::FormBuilder(TForm& form, const std::string& source, const FormBinding& binding)
    : form_(form), source_(source), binding_(binding), bound_(binding.Fields().size())
{
}

LoadContext FormBuilder::Root(const std::string& name, const std::string& className, const dfm::Position& pos)
{
    LoadContext x{source_, name, "", form_, binding_};
    if (!SameText(className, form_.ClassName()))
        x.Fail(pos, "the description is of class " + className + ", but the form is a " + form_.ClassName());
    form_.SetName(name);
    return x;
}

TComponent* FormBuilder::Make(const ClassInfo& info, const std::string& className, const std::string& name,
                              TWinControl* parent, const dfm::Position& pos, LoadContext& x)
{
    TComponent* made = info.create(&form_);
    made->SetName(name);
    if (TControl* control = made->AsControl())
        control->SetParent(parent);
    // No break after a match: two fields registered under one name both get the component.
    for (size_t i = 0; i < binding_.Fields().size(); ++i) {
        const FormBinding::FieldSlot& f = binding_.Fields()[i];
        if (!SameText(f.name, name))
            continue;
        // Must come before the bind, whose static_cast to the field's class checks nothing at run
        // time.
        if (!InheritsFrom(info, *f.info))
            x.Fail(pos, std::string("the form's field ") + f.name + " is a " + f.info->name +
                            ", but the description makes it a " + className);
        f.bind(form_, made, f.member);
        bound_[i] = true;
    }
    return made;
}

FormBinding& FormBinding::Add(const FieldSlot& field)
{
    fields_.push_back(field);
    return *this;
}

FormBinding& FormBinding::Add(const HandlerSlot& handler)
{
    handlers_.push_back(handler);
    return *this;
}

void FormBuilder::Set(TComponent& target, const PropertyInfo& property, const char* writtenName,
                      const dfm::Value& value, LoadContext& x)
{
    x.propertyName = writtenName;
    try {
        property.set(target, value, x);
    } catch (const EFormError&) {
        // Already an EFormError, so it passes unchanged instead of being wrapped again below.
        throw;
    } catch (const Exception& e) {
        x.Fail(value.pos, e.Message());
    }
    // Cleared so that a later failure reported through x is not put down to this property.
    x.propertyName.clear();
}

void FormBuilder::Finish(const dfm::Position& rootPos, LoadContext& x) const
{
    for (size_t i = 0; i < bound_.size(); ++i)
        if (!bound_[i])
            x.Fail(rootPos, std::string("the form's field ") + binding_.Fields()[i].name +
                                " has no control of that name");
}

} // namespace vcl
