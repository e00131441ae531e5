#include "HeadlessFixture.h"

#include <string>
#include <vector>

using namespace vcl;
using vcl::platform::AccessibleNode;
using vcl::platform::AccessibleRole;

// What a label is to a screen reader, and the order in which a reader meets a control's children.

namespace {

struct LabelCase {
    const char* caption;
    bool clickable;
    AccessibleRole role;
    const char* name;
};

// A row of one sign is a rule with no name, unless the label acts or is too short to be a rule.
const LabelCase kLabels[] = {
    {"----------", false, AccessibleRole::Separator, ""},
    {"  ======  ", false, AccessibleRole::Separator, ""},
    {"___", false, AccessibleRole::Separator, ""},
    {"--", false, AccessibleRole::StaticText, "--"},
    {"- - -", false, AccessibleRole::StaticText, "- - -"},
    {"-----a", false, AccessibleRole::StaticText, "-----a"},
    {"xxxxxx", false, AccessibleRole::StaticText, "xxxxxx"},
    {"  Please visit:  ", false, AccessibleRole::StaticText, "Please visit:"},
    {"----------", true, AccessibleRole::Link, "----------"},
    {"www.example.com", true, AccessibleRole::Link, "www.example.com"},
};

class AccessibleFixture : public HeadlessFixture {
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        form = NewMainForm();
    }
    TForm* form = nullptr;
};

std::vector<std::string> ChildNames(AccessibleNode& node)
{
    std::vector<std::string> names;
    for (int i = 0; i < node.AccChildCount(); ++i) {
        AccessibleNode* child = node.AccChild(i);
        names.push_back(child->AccName());
        EXPECT_EQ(child->AccIndexInParent(), i) << child->AccName();
    }
    return names;
}

} // namespace

TEST_F(AccessibleFixture, ALabelIsALinkARuleOrText)
{
    for (const LabelCase& c : kLabels) {
        TLabel* label = Make<TLabel>(form, form, "Label");
        label->Caption = c.caption;
        if (c.clickable)
            label->OnClick = [](TObject*) {};
        EXPECT_EQ(label->Accessible().AccRole(), c.role) << '"' << c.caption << '"';
        EXPECT_EQ(label->Accessible().AccName(), c.name) << '"' << c.caption << '"';
        delete label;
    }
}

TEST_F(AccessibleFixture, AlignedChildrenAreReadAsTheyStackOthersAsMade)
{
    // Made bottom first; aligned to the top, they stack in the order of their tops.
    TPanel* stack = Make<TPanel>(form, form, "Stack");
    stack->SetBounds(0, 0, 200, 300);
    TLabel* third = Make<TLabel>(form, stack, "Third");
    third->Caption = "third";
    third->SetBounds(0, 40, 200, 20);
    TLabel* first = Make<TLabel>(form, stack, "First");
    first->Caption = "first";
    first->SetBounds(0, 0, 200, 20);
    TLabel* second = Make<TLabel>(form, stack, "Second");
    second->Caption = "second";
    second->SetBounds(0, 20, 200, 20);
    for (TLabel* l : {third, first, second}) {
        l->AutoSize = false;
        l->Align = alTop;
    }
    EXPECT_EQ(ChildNames(stack->Accessible()), (std::vector<std::string>{"first", "second", "third"}));

    // Placed by hand in two columns, they are read as made: down the first column, then the second.
    TPanel* columns = Make<TPanel>(form, form, "Columns");
    columns->SetBounds(0, 300, 400, 100);
    const char* captions[] = {"a1", "a2", "b1", "b2"};
    for (int i = 0; i < 4; ++i) {
        TLabel* l = Make<TLabel>(form, columns, captions[i]);
        l->Caption = captions[i];
        l->SetBounds(i < 2 ? 0 : 200, (i % 2) * 20, 100, 20);
    }
    EXPECT_EQ(ChildNames(columns->Accessible()), (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
}
