/*
 * Runs the reader on a headless platform and reads its accessibility nodes from inside the lambda
 * given to RunReader, mostly copying results into locals that are checked once it returns. The
 * tests look at single nodes, at the shape and order of the tree, at bounds, at the click action,
 * and at the change records the platform collects. Controls are reached through Form1 or by
 * component name, and their nodes through Accessible(). Walk, Inside, Overlap, Trimmed and
 * Announced are the shared helpers. A fatal assertion inside a lambda leaves only the lambda, so
 * the checks after it still run on the locals' starting values.
 */
#include "ReaderFixture.h"

#include <algorithm>
#include <string>
#include <vector>

// The reader as assistive technology sees it: the layer's tree of roles, names, states, bounds and
// actions, and what it announces. A platform's bridge only translates this.

using vcl::platform::headless::AccessibilityRecord;
using vcl::platform::AccessibleChange;
using vcl::platform::AccessibleNode;
using vcl::platform::AccessibleRole;
namespace as = vcl::platform;

namespace {

// Puts a role into words so that a failed comparison prints "link" against "page" and not two
// numbers. The switch has no default, which lets a compiler warn when a role is added to the enum
// but not here.
const char* RoleName(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window: return "window";
    case AccessibleRole::Panel: return "panel";
    case AccessibleRole::Link: return "link";
    case AccessibleRole::StaticText: return "static text";
    case AccessibleRole::PageTabList: return "page tab list";
    case AccessibleRole::Page: return "page";
    case AccessibleRole::TextArea: return "text area";
    case AccessibleRole::Graphic: return "graphic";
    case AccessibleRole::Separator: return "separator";
    }
    return "?";
}

// Collects the nodes depth first, each parent before its children. A node reachable by two paths
// is stored twice, which the duplicate check in the tree test relies on. AccChild must give a node
// for each index below AccChildCount, as the result is dereferenced at once.
void Walk(AccessibleNode& node, std::vector<AccessibleNode*>& out)
{
    out.push_back(&node);
    for (int i = 0; i < node.AccChildCount(); ++i)
        Walk(*node.AccChild(i), out);
}

// Shared edges count as inside, so a rectangle that fills its container exactly passes.
bool Inside(const TRect& inner, const TRect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// A caption's blanks around it are padding, not part of the name.
std::string Trimmed(const std::string& s)
{
    // For "  ab " the first non-blank is at 2 and the last at 3, so substr takes 2 characters,
    // "ab". A string of blanks alone has no first and gives an empty string. Tabs and line breaks
    // are kept.
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The comparisons are strict, so neighbours that only touch do not overlap: a bottom of 20 against
// a top of 20 fails b.Top < a.Bottom.
bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

// What one control's node must report. Role, name, description and number of actions are compared
// exactly, the states only through the two masks below.
struct NodeCase {
    const char* control;
    AccessibleRole role;
    std::string name;
    std::string description;
    // Bits that must all be set. A bit in neither mask is not checked, as with asSelectable for
    // Label10.
    unsigned statesOn;
    // Bits that must all be clear.
    unsigned statesOff;
    int actions;
};

// GoogleTest finds this by argument type and prints the control's name for the parameter in place
// of its raw bytes.
static void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.control; }

// WithParamInterface adds GetParam to a fixture that already is a test, where TestWithParam would
// bring in a second Test base.
class ReaderAccessibleNode : public ReaderFixture, public ::testing::WithParamInterface<NodeCase> {};

// At start-up: article 1 shows, its link is the selected one, its text area has the focus.
TEST_P(ReaderAccessibleNode, AtStartUpEachControlSaysWhatItIs)
{
    const NodeCase& c = GetParam();
    AccessibleRole role{};
    std::string name, description;
    unsigned states = 0;
    // Starts at a count no case expects, so a lambda that stops before reading the node cannot
    // pass as a control with 0 actions.
    int actions = -1;
    std::string action;
    RunReader([&] {
        TComponent* found = Form1->FindComponent(c.control);
        // The form is matched by name because FindComponent looks among the components it owns,
        // not at the form itself. A name that is not found, or a component that is no control,
        // ends as null and fails the assertion below.
        TControl* control = c.control == std::string("Form1") ? Form1 : found ? found->AsControl() : nullptr;
        ASSERT_NE(control, nullptr);
        AccessibleNode& node = control->Accessible();
        role = node.AccRole();
        name = node.AccName();
        description = node.AccDescription();
        states = node.AccStates();
        actions = node.AccActionCount();
        // Only a node with at least one action has a name at index 0; otherwise the string stays
        // empty and is not compared.
        if (actions > 0)
            action = node.AccActionName(0);
    });
    EXPECT_STREQ(RoleName(role), RoleName(c.role));
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(description, c.description);
    // Masking first lets extra states through. For Label1 the result must equal visible, showing,
    // selectable and selected together, whatever else is set.
    EXPECT_EQ(states & c.statesOn, c.statesOn) << "states " << std::hex << states;
    EXPECT_EQ(states & c.statesOff, 0u) << "states " << std::hex << states;
    EXPECT_EQ(actions, c.actions);
    if (c.actions > 0) {
        EXPECT_EQ(action, "click");
    }
}

const std::string kBrowserHint = "Click here to open the browser (you must be connected)";
// Visible and showing are separate states: re7 is expected to be visible but not showing, because
// the page that holds it is not the active one.
constexpr unsigned kShown = as::asVisible | as::asShowing;

// The cases cover what shows at start-up, then pages behind the active one and controls on the
// About page. Label1 and Label7 are the same kind of link and differ in asSelected, as do
// TabSheet1 and TabSheet7, which also differ in being shown. The last argument makes the control
// the test's name, so each control may appear once only and must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Controls, ReaderAccessibleNode,
    ::testing::Values(
        NodeCase{"Form1", AccessibleRole::Window, ContentTable::WindowTitle(), "", kShown, 0, 0},
        NodeCase{"Label1", AccessibleRole::Link, ContentTable::ArticleTitle(1), "",
                 kShown | as::asSelectable | as::asSelected, 0, 1},
        NodeCase{"Label7", AccessibleRole::Link, ContentTable::ArticleTitle(7), "", kShown | as::asSelectable,
                 as::asSelected, 1},
        NodeCase{"Label10", AccessibleRole::Link, ContentTable::ArticleTitle(10), "", kShown, as::asSelected, 1},
        NodeCase{"lbSponsor", AccessibleRole::Link, Trimmed(ContentTable::SponsorCaption()), kBrowserHint, kShown,
                 as::asSelected, 1},
        NodeCase{"Label11", AccessibleRole::Link, "About this software", kBrowserHint, kShown, as::asSelected, 1},
        NodeCase{"PageControl1", AccessibleRole::PageTabList, "", "", kShown, 0, 0},
        NodeCase{"TabSheet1", AccessibleRole::Page, ContentTable::ArticleTitle(1), "",
                 kShown | as::asSelected, 0, 0},
        NodeCase{"TabSheet7", AccessibleRole::Page, ContentTable::ArticleTitle(7), "", 0,
                 as::asVisible | as::asShowing | as::asSelected, 0},
        NodeCase{"re1", AccessibleRole::TextArea, ContentTable::ArticleTitle(1), "",
                 kShown | as::asFocusable | as::asFocused | as::asMultiLine, 0, 0},
        NodeCase{"re7", AccessibleRole::TextArea, ContentTable::ArticleTitle(7), "", as::asVisible,
                 as::asShowing | as::asFocused, 0},
        NodeCase{"TabSheet11", AccessibleRole::Page, "About this software", "", 0, as::asShowing, 0},
        NodeCase{"Shape1", AccessibleRole::Graphic, "", "", as::asVisible, as::asShowing, 0},
        NodeCase{"Label12", AccessibleRole::StaticText, "Please visit:", "", as::asVisible, as::asShowing, 0},
        NodeCase{"labelemail", AccessibleRole::Link, "books@example.com", "", as::asVisible, as::asShowing, 1},
        NodeCase{"Label16", AccessibleRole::Link, "www.example.com", "", as::asVisible, as::asShowing, 1}),
    [](const ::testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.control); });

TEST_F(ReaderFixture, TheStaticTextOnTheAboutPageIsNamedByItsCaption)
{
    std::string name, caption;
    AccessibleRole role{};
    RunReader([&] {
        role = Form1->StaticText1->Accessible().AccRole();
        name = Form1->StaticText1->Accessible().AccName();
        caption = Form1->StaticText1->Caption();
    });
    EXPECT_EQ(role, AccessibleRole::StaticText);
    EXPECT_FALSE(name.empty());
    // The name may be shorter than the caption but must be a piece of it. An empty string is found
    // in any caption, hence the check before this one.
    EXPECT_NE(caption.find(name), std::string::npos);
}

TEST_F(ReaderFixture, TheTreeHoldsEveryControlOnceAndItsLinksAgree)
{
    std::vector<AccessibleNode*> nodes;
    std::vector<std::string> problems;
    size_t controls = 0;
    RunReader([&] {
        Walk(Form1->Accessible(), nodes);
        // Components that are not controls have no place in the tree and are left out of the
        // count.
        for (int i = 0; i < Form1->ComponentCount(); ++i)
            if (Form1->Components(i)->AsControl())
                ++controls;
        for (AccessibleNode* node : nodes)
            for (int i = 0; i < node->AccChildCount(); ++i) {
                AccessibleNode* child = node->AccChild(i);
                // Walking down and asking back up must agree: the child names this node as its
                // parent and gives the index it was fetched by.
                if (child->AccParent() != node || child->AccIndexInParent() != i)
                    problems.push_back(std::string(child->AccName()) + " at " + std::to_string(i));
            }
        // The root is marked by a null parent and an index of -1.
        if (Form1->Accessible().AccParent() != nullptr || Form1->Accessible().AccIndexInParent() != -1)
            problems.push_back("the form has a parent");
        // The count itself is the first index past the last child, and must give null.
        if (Form1->Accessible().AccChild(Form1->Accessible().AccChildCount()) != nullptr)
            problems.push_back("a child past the end");
    });
    EXPECT_EQ(nodes.size(), controls + 1); // and the form itself
    // Sorting the pointers brings equal ones together, so adjacent_find reaches the end only if no
    // node was met twice. With the count above, a control missing from the tree cannot be hidden
    // by another listed twice.
    std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(std::adjacent_find(nodes.begin(), nodes.end()), nodes.end());
    // The streamed message is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(ReaderFixture, TheLinkListAndTheStripAreInOrderAndTheShownPageHoldsOneTextArea)
{
    std::vector<std::string> list, strip;
    int pages = 0, pageChildren = -1;
    AccessibleRole pageChild{};
    RunReader([&] {
        // Nodes are read in child order, so the comparison with the titles below fails on a wrong
        // order as well as on a missing or extra link.
        AccessibleNode& panel1 = Form1->Panel1->Accessible();
        for (int i = 0; i < panel1.AccChildCount(); ++i)
            list.push_back(panel1.AccChild(i)->AccName());
        AccessibleNode& panel2 = Form1->Panel2->Accessible();
        for (int i = 0; i < panel2.AccChildCount(); ++i)
            strip.push_back(panel2.AccChild(i)->AccName());
        pages = Form1->PageControl1->Accessible().AccChildCount();
        AccessibleNode& page1 = Form1->TabSheet1->Accessible();
        pageChildren = page1.AccChildCount();
        if (pageChildren > 0)
            pageChild = page1.AccChild(0)->AccRole();
    });
    std::vector<std::string> titles;
    for (int n = 1; n <= 10; ++n)
        titles.push_back(ContentTable::ArticleTitle(n));
    EXPECT_EQ(list, titles);
    EXPECT_EQ(strip, (std::vector<std::string>{Trimmed(ContentTable::SponsorCaption()), "About this software"}));
    // Ten article pages and the About page, counted whether or not they show.
    EXPECT_EQ(pages, 11);
    EXPECT_EQ(pageChildren, 1);
    EXPECT_EQ(pageChild, AccessibleRole::TextArea);
}

// The About page's controls are made in another order than they stack (alTop, by their stored
// tops): a reader meets them as they show, top to bottom, the shape that fills the rest last.
TEST_F(ReaderFixture, TheAboutPageIsReadInTheOrderItShows)
{
    std::vector<std::string> names;
    RunReader([&] {
        AccessibleNode& about = Form1->TabSheet11->Accessible();
        for (int i = 0; i < about.AccChildCount(); ++i) {
            AccessibleNode* c = about.AccChild(i);
            names.push_back(c->AccRole() == AccessibleRole::Graphic     ? std::string("(graphic)")
                            : c->AccRole() == AccessibleRole::Separator ? "(rule)" + c->AccName()
                                                                        : c->AccName().substr(0, 12));
        }
    });
    // Fatal, because the lines below index up to 6.
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[0], "Feel Free to");
    EXPECT_EQ(names[1], "Please visit");
    EXPECT_EQ(names[2], "www.example.");
    EXPECT_EQ(names[3], "(rule)"); // the row of dashes: a rule with no name
    EXPECT_EQ(names[4], "Do you want ");
    EXPECT_EQ(names[5], "books@exampl");
    EXPECT_EQ(names[6], "(graphic)");
}

TEST_F(ReaderFixture, BoundsAreInTheFormAndTheLinksDoNotOverlap)
{
    TRect form{}, panel{}, pageControl{}, text{};
    std::vector<TRect> links;
    RunReader([&] {
        form = Form1->Accessible().AccFormBounds();
        panel = Form1->Panel1->Accessible().AccFormBounds();
        pageControl = Form1->PageControl1->Accessible().AccFormBounds();
        text = Form1->re1->Accessible().AccFormBounds();
        for (int n = 1; n <= 10; ++n)
            links.push_back(Link(n)->Accessible().AccFormBounds());
    });
    EXPECT_EQ(form.Left, 0);
    EXPECT_EQ(form.Top, 0);
    // The window is maximised: its client area is the screen's but for the caption.
    EXPECT_EQ(form.Width(), platform.screen.cx);
    // The caption is outside the client area, so its height is taken off the screen's height,
    // while the width is the full screen's.
    EXPECT_EQ(form.Height(), platform.screen.cy - HeadlessPlatform::FrameCaption);
    EXPECT_TRUE(Inside(panel, form));
    EXPECT_TRUE(Inside(pageControl, form));
    EXPECT_TRUE(Inside(text, pageControl));
    // The text must take more than half of the page control's area, which a text area left at a
    // small size would not.
    EXPECT_GT(text.Width() * text.Height(), pageControl.Width() * pageControl.Height() / 2);
    for (size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE("link " + std::to_string(i + 1));
        // Inside would accept a rectangle with no height, so this is checked separately.
        EXPECT_GT(links[i].Height(), 0);
        EXPECT_TRUE(Inside(links[i], panel));
        // Comparing only with earlier links meets each pair once, 45 pairs for ten links.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(links[i], links[j])) << "and link " << j + 1;
    }
}

// Drives a link through its accessible action instead of a mouse click and expects the same
// outcome in the tree, the page control and the link colours.
TEST_F(ReaderFixture, Link7sActionShowsArticle7AndMovesTheSelection)
{
    bool done = false;
    std::vector<int> yellow;
    int active = -1;
    unsigned link7 = 0, link1 = 0, page7 = 0, page1 = 0, text7 = 0;
    RunReader([&] {
        done = Link(7)->Accessible().AccDoAction(0);
        // Gives the message loop a turn before the states are read, so that work left to it counts
        // too.
        platform.RunLoopTurn();
        yellow = YellowLinks();
        active = Form1->PageControl1->ActivePageIndex;
        link7 = Link(7)->Accessible().AccStates();
        link1 = Link(1)->Accessible().AccStates();
        page7 = Form1->TabSheet7->Accessible().AccStates();
        page1 = Form1->TabSheet1->Accessible().AccStates();
        text7 = Text(7)->Accessible().AccStates();
    });
    EXPECT_TRUE(done);
    // Page indices start at 0, so article 7 is page 6.
    EXPECT_EQ(active, 6);
    EXPECT_EQ(yellow, std::vector<int>{7});
    EXPECT_TRUE(link7 & as::asSelected);
    EXPECT_FALSE(link1 & as::asSelected);
    EXPECT_TRUE(page7 & as::asShowing);
    EXPECT_TRUE(page7 & as::asSelected);
    EXPECT_FALSE(page1 & as::asShowing);
    EXPECT_TRUE(text7 & as::asFocused);
}

// One action on one control, with the clicks that lead up to it and what it must bring about.
struct ActionCase {
    const char* name;
    std::vector<std::string> first; // clicked before the action
    const char* control;
    // The expected result of AccDoAction(0): false when the control refuses or has no action.
    bool done;
    // All files the platform is asked to open during the run, in order. Empty means none.
    std::vector<std::string> opened;
};

static void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class ReaderAccessibleAction : public ReaderFixture, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ReaderAccessibleAction, AnActionOpensWhatAClickOpensAndNothingHiddenActs)
{
    const ActionCase& c = GetParam();
    bool done = false;
    RunReader([&] {
        // These clicks bring up the page the control is on. Label11 leads to the About page, where
        // Label16 and Label12 are.
        for (const std::string& control : c.first)
            platform.Click(control);
        TComponent* found = Form1->FindComponent(c.control);
        TControl* target = found ? found->AsControl() : nullptr;
        ASSERT_NE(target, nullptr);
        done = target->Accessible().AccDoAction(0);
        platform.RunLoopTurn();
    });
    EXPECT_EQ(done, c.done);
    std::vector<std::string> opened;
    // Requests from the clicks before the action are included. PlainLabelHasNone thus also shows
    // that clicking Label11 opens nothing.
    for (const auto& r : platform.openRequests)
        opened.push_back(r.file);
    EXPECT_EQ(opened, c.opened);
}

// PublisherSite and PublisherSiteHidden use the same control and differ only in the click on
// Label11, so the pair shows that the action depends on the control being shown. Label12 is shown
// in its case but still has no action.
INSTANTIATE_TEST_SUITE_P(
    Links, ReaderAccessibleAction,
    ::testing::Values(ActionCase{"Sponsor", {}, "lbSponsor", true, {ContentTable::SponsorURL()}},
                      ActionCase{"PublisherSite", {"Label11"}, "Label16", true,
                                 {"http://www.example.com/index2.php?ref=reader"}},
                      ActionCase{"PublisherSiteHidden", {}, "Label16", false, {}},
                      ActionCase{"PlainLabelHasNone", {"Label11"}, "Label12", false, {}}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST_F(ReaderFixture, OnlyTheClickActionExists)
{
    // Both locals start at values the checks reject, so the calls have to change them.
    bool second = true;
    const char* name = "x";
    RunReader([&] {
        second = Link(3)->Accessible().AccDoAction(1);
        // Index 1 is one past the click action; its name is null, not an empty string.
        name = Link(3)->Accessible().AccActionName(1);
    });
    EXPECT_FALSE(second);
    EXPECT_EQ(name, nullptr);
}

namespace {

// Matches a record by the node's address and the kind of change. How often or in what order it was
// announced does not matter.
bool Announced(const std::vector<AccessibilityRecord>& records, AccessibleNode* node, AccessibleChange change)
{
    return std::any_of(records.begin(), records.end(),
                       [&](const AccessibilityRecord& r) { return r.node == node && r.change == change; });
}

} // namespace

TEST_F(ReaderFixture, APageSwitchAnnouncesShowingSelectionAndFocus)
{
    // Set before the run, so the reader starts with assistive technology present.
    platform.assistiveTechnology = true;
    std::vector<AccessibilityRecord> records;
    AccessibleNode *page1 = nullptr, *page7 = nullptr, *link1 = nullptr, *link7 = nullptr, *text7 = nullptr;
    RunReader([&] {
        // Drops what start-up announced, leaving only what the click causes.
        platform.accessibility.records.clear();
        platform.Click("Label7");
        records = platform.accessibility.records;
        page1 = &Form1->TabSheet1->Accessible();
        page7 = &Form1->TabSheet7->Accessible();
        link1 = &Link(1)->Accessible();
        link7 = &Link(7)->Accessible();
        text7 = &Text(7)->Accessible();
    });
    EXPECT_TRUE(Announced(records, page7, AccessibleChange::Showing));
    // A record tells which state changed, not its new value, so page 1 is announced as Showing
    // when it stops showing, just as page 7 is when it starts. Link 1 losing the selection works
    // the same way.
    EXPECT_TRUE(Announced(records, page1, AccessibleChange::Showing));
    EXPECT_TRUE(Announced(records, page7, AccessibleChange::Selected));
    EXPECT_TRUE(Announced(records, link7, AccessibleChange::Selected));
    EXPECT_TRUE(Announced(records, link1, AccessibleChange::Selected));
    EXPECT_TRUE(Announced(records, text7, AccessibleChange::Focused));
    // Link 5 neither gains nor loses the selection, so it must stay silent.
    EXPECT_FALSE(Announced(records, &Link(5)->Accessible(), AccessibleChange::Selected));
}

// Article 1 already shows at start-up, so clicking its link changes no selection. Announcements of
// other kinds are allowed.
TEST_F(ReaderFixture, TheSameArticleAgainAnnouncesNoNewSelection)
{
    platform.assistiveTechnology = true;
    std::vector<AccessibilityRecord> records;
    RunReader([&] {
        platform.accessibility.records.clear();
        platform.Click("Label1");
        records = platform.accessibility.records;
    });
    for (const AccessibilityRecord& r : records)
        EXPECT_NE(r.change, AccessibleChange::Selected) << r.node->AccName();
}

TEST_F(ReaderFixture, ACaptionSetAnnouncesTheName)
{
    platform.assistiveTechnology = true;
    bool announced = false;
    std::string name;
    RunReader([&] {
        platform.accessibility.records.clear();
        Form1->Caption = "Another title";
        // Checked with no loop turn in between, so the announcement has to be made while the
        // caption is being set.
        announced = Announced(platform.accessibility.records, &Form1->Accessible(), AccessibleChange::Name);
        name = Form1->Accessible().AccName();
    });
    EXPECT_TRUE(announced);
    EXPECT_EQ(name, "Another title");
}
