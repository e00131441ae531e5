// The construction data the build makes of Unit1.dfm builds the same form as the text does:
// every control, every property value and every handler binding.
#include "FormData.h"
#include "HeadlessFixture.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A const object at namespace scope is private to its source file unless declared extern, so the
// definition must be extern as well for the two to link.
extern const vcl::FormData Unit1_dfm_form;

namespace {

using namespace vcl;

// A form of the description's class with its handlers, each of which says that it ran.
class ProbeForm : public TForm {
public:
    explicit ProbeForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TForm1"; }
    // Both overloads pass the same file name and binding, so two forms can differ only through the
    // description they were loaded from.
    void Load(const std::string& text) { LoadDescription(text, "Unit1.dfm", Binding()); }
    void Load(const FormData& data) { LoadDescription(data, "Unit1.dfm", Binding()); }

    void Label1Click(TObject*) { ran = "Label1Click"; }
    void lbSponsorClick(TObject*) { ran = "lbSponsorClick"; }
    void Label11Click(TObject*) { ran = "Label11Click"; }
    void Label13Click(TObject*) { ran = "Label13Click"; }
    void labelemailClick(TObject*) { ran = "labelemailClick"; }
    // The name of the handler that ran last. DumpForm resets it before each control.
    std::string ran;

    static const FormBinding& Binding()
    {
        // Built on the first call and then shared by all forms and both kinds of description. The
        // strings are the names a description uses after OnClick, so they must match it exactly.
        static const FormBinding binding = FormBinding()
                                               .Handler("Label1Click", &ProbeForm::Label1Click)
                                               .Handler("lbSponsorClick", &ProbeForm::lbSponsorClick)
                                               .Handler("Label11Click", &ProbeForm::Label11Click)
                                               .Handler("Label13Click", &ProbeForm::Label13Click)
                                               .Handler("labelemailClick", &ProbeForm::labelemailClick);
        return binding;
    }
};

using Dump = std::vector<std::pair<std::string, std::string>>;

// Appends a fixed series of entries, each keyed by the control's name and the property, such as
// "Label7 text". The order and number never depend on the values, which lets two dumps be compared
// position by position.
void DumpState(const std::string& at, const platform::ControlState& s, Dump& out)
{
    auto add = [&](const char* what, const std::string& value) { out.emplace_back(at + " " + what, value); };
    // Enums, flags and colours all go through here as decimal numbers, so a visible control reads
    // "1".
    auto number = [&](const char* what, long long value) { add(what, std::to_string(value)); };
    number("kind", static_cast<int>(s.kind));
    add("bounds", std::to_string(s.bounds.Left) + "," + std::to_string(s.bounds.Top) + "," +
                      std::to_string(s.bounds.Right) + "," + std::to_string(s.bounds.Bottom));
    number("visible", s.visible);
    add("text", s.text);
    number("color", s.color);
    add("font.name", s.font.name);
    number("font.height", s.font.height);
    number("font.color", s.font.color);
    number("font.style", s.font.style);
    number("font.charset", s.font.charset);
    number("cursor", s.cursor);
    add("hint", s.hint);
    number("showHint", s.showHint);
    number("alignment", s.alignment);
    number("transparent", s.transparent);
    number("wordWrap", s.wordWrap);
    number("scrollBars", s.scrollBars);
    number("borderStyle", s.borderStyle);
    number("readOnly", s.readOnly);
    number("wantTabs", s.wantTabs);
    number("bevelOuter", s.bevelOuter);
    number("bevelInner", s.bevelInner);
    number("bevelWidth", s.bevelWidth);
    number("staticBorder", s.staticBorder);
    number("bevelKind", s.bevelKind);
    number("brushColor", s.brushColor);
    number("penColor", s.penColor);
    number("penWidth", s.penWidth);
    number("shape", s.shape);
    number("windowState", s.windowState);
    add("iconData", s.iconData);
}

// Everything a description sets, as "path what" and its value, in creation order.
Dump DumpForm(ProbeForm& form)
{
    Dump out;
    platform::ControlState state;
    // The form is not among its own components, so its state is written before the loop.
    form.FillState(state);
    DumpState(form.Name(), state, out);
    out.emplace_back(form.Name() + " position", std::to_string(form.Position()));
    out.emplace_back(form.Name() + " pixelsPerInch", std::to_string(form.PixelsPerInch()));
    out.emplace_back(form.Name() + " textHeight", std::to_string(form.TextHeight()));
    for (int i = 0; i < form.ComponentCount(); ++i) {
        TComponent* c = form.Components(i);
        const std::string at = c->Name();
        out.emplace_back(at + " class", c->ClassName());
        TControl* control = c->AsControl();
        // A component that is no control leaves just its class entry, yet is still compared for
        // presence and order.
        if (!control)
            continue;
        out.emplace_back(at + " parent", control->GetParent() ? control->GetParent()->Name() : "");
        out.emplace_back(at + " tag", std::to_string(control->Tag));
        out.emplace_back(at + " align", std::to_string(control->GetAlign()));
        out.emplace_back(at + " parentColor", std::to_string(control->GetParentColor()));
        out.emplace_back(at + " parentFont", std::to_string(control->GetParentFont()));
        out.emplace_back(at + " parentShowHint", std::to_string(control->GetParentShowHint()));
        control->FillState(state);
        DumpState(at, state, out);
        if (TWinControl* w = control->AsWinControl())
            out.emplace_back(at + " tabStop", std::to_string(w->GetTabStop()));
        // The kind decides which class the control is cast to, and each branch adds the one
        // property that ControlState does not carry. The casts are unchecked, so a new case must
        // name the class that belongs to its kind.
        switch (control->Kind()) {
        case platform::PeerKind::TabSheet:
            out.emplace_back(at + " tabVisible", std::to_string(static_cast<TTabSheet*>(control)->GetTabVisible()));
            break;
        case platform::PeerKind::PageControl:
            out.emplace_back(at + " activePageIndex",
                             std::to_string(static_cast<TPageControl*>(control)->GetActivePageIndex()));
            break;
        case platform::PeerKind::Label:
            out.emplace_back(at + " autoSize", std::to_string(static_cast<TLabel*>(control)->GetAutoSize()));
            break;
        case platform::PeerKind::StaticText:
            out.emplace_back(at + " autoSize", std::to_string(static_cast<TStaticText*>(control)->GetAutoSize()));
            break;
        default:
            break;
        }
        // A binding is compared by running it: the handler writes its name to ran. A control
        // without OnClick keeps "(none)", so a missing handler and a wrong one both show up, and
        // no name is carried over from the control before.
        form.ran = "(none)";
        if (control->OnClick)
            control->OnClick(control);
        out.emplace_back(at + " OnClick", form.ran);
    }
    return out;
}

// Each form is gone before the next is made, as two of one name cannot be owned together.
class ConstructionData : public HeadlessFixture {
protected:
    // Takes either the text or the built data; the argument's type selects the Load overload.
    template <class Description>
    Dump From(const Description& description)
    {
        auto form = std::make_unique<ProbeForm>(application.get());
        form->Load(description);
        // The dump holds copies of strings, so it stays valid after the form is destroyed on
        // return.
        return DumpForm(*form);
    }
};

// The entries of two dumps that differ, each as "what: built value / text value".
std::vector<std::string> Differences(const Dump& built, const Dump& text)
{
    std::vector<std::string> out;
    // Runs to the end of the longer dump, with "(nothing)" standing in on the shorter side.
    // Entries are paired by position, so one extra component makes those after it differ too. A
    // changed tag would read "Label7 tag = 7 / Label7 tag = 70".
    for (size_t i = 0; i < built.size() || i < text.size(); ++i) {
        const std::string b = i < built.size() ? built[i].first + " = " + built[i].second : "(nothing)";
        const std::string t = i < text.size() ? text[i].first + " = " + text[i].second : "(nothing)";
        if (b != t)
            out.push_back(b + " / " + t);
    }
    return out;
}

} // namespace

TEST_F(ConstructionData, BuildsTheFormTheTextDescribes)
{
    // Without built data there is nothing to compare, so the test stops here with the reason.
    ASSERT_NE(Unit1_dfm_form.code, nullptr) << "this build reads the text at start-up";
    const Dump built = From(Unit1_dfm_form);
    const Dump text = From(Unit1Description());
    // Comparing with an empty list, not testing for emptiness, makes a failure print the entries
    // that differ.
    EXPECT_EQ(Differences(built, text), std::vector<std::string>());
}

// Guards the test above against a comparison that overlooks something: each small edit to the text
// must show up in the dump as one entry and no other.
TEST_F(ConstructionData, TheComparisonSeesEveryKindOfValue)
{
    const Dump built = From(Unit1_dfm_form);
    const std::string written = Unit1Description();
    struct Change {
        const char* from;
        const char* to;
        const char* differs; // the one entry of the dump that must differ
    };
    // The search takes the first match, so each text to replace must occur first in the control
    // that the third column names. The line break in "Tag = 7\n" keeps it from matching a longer
    // number such as 70.
    const Change changes[] = {
        {"Tag = 7\n", "Tag = 70\n", "Label7 tag"},
        {"Caption = 'Sponsor'", "Caption = 'Sponsor!'", "lbSponsor text"},
        {"Color = clAqua", "Color = clLime", "Label11 color"},
        {"Font.Style = [fsBold]\n", "Font.Style = [fsItalic]\n", "StaticText1 font.style"},
        {"'re10')", "'re10' 'x')", "re10 text"},
        {"OnClick = Label13Click", "OnClick = Label1Click", "Label16 OnClick"},
    };
    for (const Change& c : changes) {
        // Starts from the unedited text each time, so the edits do not add up.
        std::string text = written;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const Dump changed = From(text);
        // Fatal, because the loop below indexes both dumps by the size of one.
        ASSERT_EQ(changed.size(), built.size()) << c.to;
        std::vector<std::string> differing;
        for (size_t i = 0; i < built.size(); ++i)
            if (built[i] != changed[i])
                differing.push_back(built[i].first);
        // For the last edit, Label16 now runs Label1Click where it ran Label13Click, so the list
        // must be just "Label16 OnClick". An edit that had no effect would leave the list empty
        // and fail as well.
        EXPECT_EQ(differing, std::vector<std::string>{c.differs}) << c.to;
    }
}
