/*
 * Builds a form from the parsed tree of its description, checking each object before a FormBuilder
 * makes it. The text overload of FormReader::Read parses first and passes the tree to the other,
 * which runs a Reader over it. Reader sets the form's own properties, then descends depth first
 * through the children, and finally has the builder check that the form's fields were bound.
 * TForm::LoadDescription adds the scaling and marks the layout for renewal.
 */
#include "FormReader.h"

#include "ClassInfo.h"
#include "Form.h"
#include "FormBuilder.h"
#include "PageControl.h"

namespace vcl {

namespace {

class Reader {
public:
    Reader(TForm& form, const std::string& source, const FormBinding& binding) : build_(form, source, binding) {}

    void ReadRoot(const dfm::Object& root)
    {
        LoadContext x = build_.Root(root.name, root.className, root.pos);
        Apply(build_.Form(), TForm::Info(), root, x);
        for (const dfm::Object& child : root.children)
            ReadChild(child, &build_.Form(), x.path);
        build_.Finish(root.pos, x);
    }

private:
    void Apply(TComponent& target, const ClassInfo& info, const dfm::Object& object, LoadContext& x)
    {
        for (const dfm::Property& p : object.properties) {
            // The name is looked up through the class's info, and the spelling of the description
            // is what goes on to Set for messages.
            const PropertyInfo* prop = info.FindProperty(p.name);
            if (!prop)
                x.Fail(p.pos, std::string("unknown property '") + p.name + "' of " + object.className);
            build_.Set(target, *prop, p.name.c_str(), p.value, x);
        }
    }

    void ReadChild(const dfm::Object& object, TWinControl* parent, const std::string& parentPath)
    {
        TForm& form = build_.Form();
        // The path grows by one name a level: a Button1 on Panel1 of Form1 gets
        // "Form1.Panel1.Button1".
        LoadContext x{build_.Source(), parentPath + "." + object.name, "", form, build_.Binding()};
        const ClassInfo* info = FindClass(object.className);
        // A class may be known and still have no create function; Make calls it without a check,
        // so such a class must stop here.
        if (!info || !info->create)
            x.Fail(object.pos, "unknown class '" + object.className + "'");
        const bool onPageControl = parent && parent->Kind() == platform::PeerKind::PageControl;
        // Fails when just one side holds: a TButton on a page control (false, true) or a TTabSheet
        // on a panel (true, false). A sheet on a page control and a button on a panel both pass.
        if (SameText(object.className, "TTabSheet") != onPageControl)
            x.Fail(object.pos, onPageControl ? "a page control holds only TTabSheet pages, not " + object.className
                                             : std::string("a TTabSheet must be placed on a TPageControl"));
        // Asked before Make, since afterwards the search would find the new component itself.
        if (form.FindComponent(object.name))
            x.Fail(object.pos, "a component named " + object.name + " already exists");
        TComponent* made = build_.Make(*info, object.className, object.name, parent, object.pos, x);
        Apply(*made, *info, object, x);
        // The container is needed only when there are children, so a component that cannot hold
        // controls is accepted as long as nothing is nested in it.
        if (!object.children.empty()) {
            TControl* control = made->AsControl();
            TWinControl* container = control ? control->AsWinControl() : nullptr;
            if (!container)
                x.Fail(object.children.front().pos, object.name + " (" + object.className +
                                                        ") cannot hold other controls");
            for (const dfm::Object& child : object.children)
                ReadChild(child, container, x.path);
        }
    }

    FormBuilder build_;
};

} // namespace

void TForm::LoadDescription(std::string_view text, const std::string& sourceName, const FormBinding& binding)
{
    FormReader::Read(*this, text, sourceName, binding);
    ScaleForDensity();
    layoutDirty_ = true;
}

void FormReader::Read(TForm& form, std::string_view text, const std::string& sourceName, const FormBinding& binding)
{
    // The parsed tree is a temporary that lives until this call returns, so nothing built from it
    // may keep a reference into it.
    Read(form, dfm::Parse(text, sourceName), sourceName, binding);
}

void FormReader::Read(TForm& form, const dfm::Object& root, const std::string& sourceName, const FormBinding& binding)
{
    Reader(form, sourceName, binding).ReadRoot(root);
}

} // namespace vcl
