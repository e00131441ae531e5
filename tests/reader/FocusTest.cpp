#include "ReaderFixture.h"

#include <string>
#include <vector>

// The keyboard focus, as the classic toolkit gives it: the shown page's text area has it from the
// start and after every page switch; the article memos do not want tabs, so Tab and Shift+Tab
// move the focus (here: to the one text area that shows, i.e. nowhere else) and type nothing.

namespace {

std::string FocusedName(HeadlessPlatform& platform)
{
    return platform.Focused() ? platform.Focused()->State().name : std::string("(none)");
}

} // namespace

TEST_F(ReaderFixture, AtStartUpTheShownTextAreaHasTheFocus)
{
    std::string focused;
    RunReader([&] { focused = FocusedName(platform); });
    EXPECT_EQ(focused, "re1");
}

struct FocusCase {
    const char* name;
    std::vector<std::string> clicks;
    const char* focused; // the peer told last to take the focus
};

class ReaderFocus : public ReaderFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(ReaderFocus, APageSwitchTakesTheFocusToTheNewPage)
{
    const FocusCase& c = GetParam();
    std::string focused;
    RunReader([&] {
        for (const std::string& control : c.clicks)
            platform.Click(control);
        focused = FocusedName(platform);
    });
    EXPECT_EQ(focused, c.focused);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReaderFocus,
    ::testing::Values(FocusCase{"Article7", {"Label7"}, "re7"},
                      FocusCase{"SameArticleAgain", {"Label7", "Label7"}, "re7"},
                      // No control on the About page takes the focus: the form keeps it.
                      FocusCase{"About", {"Label4", "Label11"}, "Form1"},
                      FocusCase{"AboutThenBack", {"Label4", "Label11", "Label4"}, "re4"},
                      FocusCase{"LinkOnAboutPage", {"Label11", "Label16"}, "Form1"}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(ReaderFixture, TabAndShiftTabTypeNothingAndKeepTheFocusOnTheOnlyTextArea)
{
    std::string afterTab, afterShiftTab;
    AnsiString text;
    RunReader([&] {
        platform.PressTab();
        afterTab = FocusedName(platform);
        platform.PressTab(true);
        afterShiftTab = FocusedName(platform);
        text = Form1->re1->Text;
    });
    EXPECT_EQ(afterTab, "re1");
    EXPECT_EQ(afterShiftTab, "re1");
    EXPECT_EQ(text, ContentTable::ArticleText(1));
}

TEST_F(ReaderFixture, TabOnTheAboutPageFindsNoTextAreaAndLeavesTheFocusOnTheForm)
{
    std::string focused;
    RunReader([&] {
        platform.Click("Label11");
        platform.PressTab();
        focused = FocusedName(platform);
    });
    EXPECT_EQ(focused, "Form1");
}

TEST_F(ReaderFixture, TheFocusIsMovedWhenTheLoopFlushesNotInsideTheClick)
{
    std::string duringClick, afterTurn;
    RunReader([&] {
        HeadlessPeer* label = platform.Find("Label7");
        ASSERT_NE(label, nullptr);
        label->Sink().PeerClicked(); // as a platform's input handler reports it
        duringClick = FocusedName(platform);
        EXPECT_EQ(platform.Find("re7"), nullptr) << "a new page's peers are made by the flush, not the click";
        platform.RunLoopTurn();
        afterTurn = FocusedName(platform);
    });
    EXPECT_EQ(duringClick, "re1");
    EXPECT_EQ(afterTurn, "re7");
}
