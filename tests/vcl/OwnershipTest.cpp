/*
 * Drives the controls on a headless platform to check which object destroys which, how the loop
 * treats handlers that delete or throw, and that a memo's typed text outlives its peer. The form,
 * panel and label subclasses count destructions by name in one shared map, so the tests that read
 * it clear it first. The loop tests queue a lambda and then call Run, which carries it out. Three
 * table tests need no fixture.
 */
#include "HeadlessFixture.h"

#include <map>
#include <string>

using namespace vcl;

namespace {

std::map<std::string, int> destroyed;

class TCountedLabel : public TLabel {
public:
    using TLabel::TLabel;
    ~TCountedLabel() override { ++destroyed[Name()]; }
};

class TCountedPanel : public TPanel {
public:
    using TPanel::TPanel;
    ~TCountedPanel() override { ++destroyed[Name()]; }
};

class TPlainForm : public TForm {
public:
    using TForm::TForm;
    ~TPlainForm() override { ++destroyed[Name()]; }
};

} // namespace

TEST_F(HeadlessFixture, DestroyingAFormDestroysEveryControlOnce)
{
    // Other tests destroy forms named Form without reading the map; counts left by them would
    // break the exact comparison below.
    destroyed.clear();
    auto* form = new TPlainForm(application.get());
    form->SetName("Form");
    auto* outer = Make<TCountedPanel>(form, form, "Outer");
    auto* inner = Make<TCountedPanel>(form, outer, "Inner");
    Make<TCountedLabel>(form, inner, "Deep");
    Make<TCountedLabel>(form, outer, "Shallow");
    // Owned by another component than its parent's owner: still destroyed once.
    Make<TCountedLabel>(application.get(), inner, "Foreign");
    form->Handle();
    delete form;
    // Comparing the whole map catches both a control that was missed (no entry) and one destroyed
    // twice (a 2).
    EXPECT_EQ(destroyed, (std::map<std::string, int>{
                             {"Form", 1}, {"Outer", 1}, {"Inner", 1}, {"Deep", 1}, {"Shallow", 1}, {"Foreign", 1}}));
    EXPECT_EQ(application->ComponentCount(), 0);
}

TEST_F(HeadlessFixture, AControlDestroyedFirstLeavesItsOwnerAndParent)
{
    destroyed.clear();
    auto* form = new TPlainForm(application.get());
    form->SetName("Form");
    auto* panel = Make<TCountedPanel>(form, form, "Panel");
    auto* label = Make<TCountedLabel>(form, panel, "Label");
    delete label;
    EXPECT_EQ(panel->ControlCount(), 0);
    // Only Panel is left; had Label stayed listed, deleting the form would destroy it a second
    // time.
    EXPECT_EQ(form->ComponentCount(), 1);
    delete form;
    EXPECT_EQ(destroyed["Label"], 1);
    EXPECT_EQ(destroyed["Panel"], 1);
}

TEST_F(HeadlessFixture, AHandlerMayDestroyTheControlThatFiredIt)
{
    auto* form = new TPlainForm(application.get());
    application->MainForm = form;
    form->SetName("Form");
    auto* label = Make<TLabel>(form, form, "Doomed");
    label->Caption = "click me";
    // Deleting through TObject needs its destructor to be virtual, and whatever called the handler
    // must not touch the label afterwards.
    label->OnClick = [](TObject* sender) { delete sender; };
    platform.Queue([&] {
        platform.Click("Doomed");
        EXPECT_EQ(form->ComponentCount(), 0);
        EXPECT_EQ(platform.Find("Doomed"), nullptr);
        EXPECT_TRUE(platform.messageBoxes.empty());
    });
    application->Run();
}

TEST_F(HeadlessFixture, TheLoopReportsEachKindOfExceptionItsOwnWay)
{
    auto* form = new TPlainForm(application.get());
    application->MainForm = form;
    form->SetName("Form");
    auto* label = Make<TLabel>(form, form, "L");
    label->Caption = "x";
    int kind = 0;
    label->OnClick = [&kind](TObject*) {
        switch (kind) {
        case 0: throw Exception("Ends with a full stop.");
        case 1: throw EAbort();
        case 2: throw std::runtime_error("disk on fire");
        default: throw 7;
        }
    };
    platform.Queue([&] {
        // Sets the outer kind, which the handler holds by reference; a kind declared in the loop
        // would leave the handler at case 0.
        for (kind = 0; kind < 4; ++kind)
            platform.Click("L");
    });
    application->Run();
    ASSERT_EQ(platform.messageBoxes.size(), 3u) << "the silent abort is dropped";
    EXPECT_EQ(platform.messageBoxes[0].text, "Ends with a full stop.");
    EXPECT_EQ(platform.messageBoxes[1].text, "External exception: disk on fire.");
    EXPECT_EQ(platform.messageBoxes[2].text, "External exception.");
}

TEST(ApplicationTitle, IsTheProgramNameUpToItsFirstFullStop)
{
    // The directory goes at either kind of slash, the rest is cut at its first full stop, the
    // first letter stays as it is and later ones become lower case: OneWalk gives Onewalk.
    const std::pair<const char*, const char*> cases[] = {
        {"READER.EXE", "Reader"},
        {"my.reader.exe", "my"},
        {"C:\\Books\\WALKING.EXE", "Walking"},
        {"/usr/local/bin/reader", "reader"},
        {"/opt/x/OneWalk", "Onewalk"},
        {"/opt/.hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromExecutable(c.first), c.second) << c.first;
}

TEST(ExceptionReport, AddsAFullStopOnlyAfterCharactersThatSortAfterIt)
{
    // A stop is added when the last byte is above '.' (0x2E): '/' is 0x2F and gets one, '-' is
    // 0x2D and does not. 0x94 has to count as unsigned, since as a signed char it would be
    // negative.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"Failed", "Failed."},   {"Done.", "Done."},   {"Why?", "Why?."},
        {"Stop!", "Stop!"}, {"Path /", "Path /."}, {"Count 3", "Count 3."}, {"Range -", "Range -"},
        {"Quote\x94", "Quote\x94."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportText(c.first), c.second) << '"' << c.first << '"';
}

TEST_F(HeadlessFixture, TypedTextSurvivesANewPeer)
{
    auto* form = new TPlainForm(application.get());
    application->MainForm = form;
    form->SetName("Form");
    auto* first = Make<TPanel>(form, form, "First");
    auto* second = Make<TPanel>(form, form, "Second");
    auto* memo = Make<TMemo>(form, first, "Memo");
    memo->Text = "given\r\n";
    form->ShowMain(platform::kShowDefault);
    platform.Type("Memo", "typed ");
    const AnsiString typed = memo->Text;
    // Guards the later checks: had typing changed nothing, they would pass on the given text
    // alone.
    ASSERT_NE(typed, "given\r\n");

    // Moving the memo to another parent makes its native control anew.
    memo->Parent = second;
    form->Flush();
    ASSERT_NE(platform.Find("Memo"), nullptr);
    EXPECT_EQ(platform.Find("Memo")->State().text, typed);
    EXPECT_EQ(memo->GetText(), typed);
    delete form;
}

TEST(SameText, FoldsTheCaseOfAsciiLettersOnly)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The bracket and brace, 0x40 and 0x60, and 0xC4 and 0xE4 differ by 0x20 just as 'A' and 'a'
    // do, so folding by that bit alone would wrongly match them.
    const Case cases[] = {
        {"Caption", "caption", true},   {"LABEL1", "label1", true},  {"", "", true},
        {"Label1", "Label2", false},    {"ab", "abc", false},        {"[x]", "{x}", false},
        {"\xC4rger", "\xE4rger", false}, {"a_b", "A_B", true},       {"@", "`", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameText(c.a, c.b), c.same) << '"' << c.a << "\" and \"" << c.b << '"';
}
