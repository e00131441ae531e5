/*
 * Covers the reader window from construction to closing: its content, navigation by clicks, native
 * widgets and texts made on demand, typed text and the icon. Article n sits on page n - 1, and the
 * About page is page 10. Tests that need peers, clicks or idle time run a lambda inside the event
 * loop, and the others look at a form that was merely created.
 */
#include "ReaderFixture.h"

#include <fstream>
#include <iterator>
#include <string>



TEST_F(ReaderFixture, ConstructionCopiesTheContentAndShowsArticleOne)
{
    CreateReader();
    EXPECT_EQ(Form1->Caption(), ContentTable::WindowTitle());
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("article " + std::to_string(n));
        EXPECT_EQ(Link(n)->Caption(), ContentTable::ArticleTitle(n));
        EXPECT_EQ(Text(n)->Text(), ContentTable::ArticleText(n)); // byte for byte
        EXPECT_EQ(Link(n)->Tag, n);
    }
    EXPECT_EQ(Form1->lbSponsor->Caption(), ContentTable::SponsorCaption());
    EXPECT_EQ(Form1->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(YellowLinks(), std::vector<int>{1});
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(Link(n)->Color(), clBtnFace) << "link " << n;
    EXPECT_FALSE(Form1->TabSheet11->Visible());
}

TEST_F(ReaderFixture, EveryPageIsATablessSheetAndOnlyTheActiveOneIsVisible)
{
    CreateReader();
    ASSERT_EQ(Form1->PageControl1->PageCount(), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        EXPECT_FALSE(Form1->PageControl1->Pages(i)->TabVisible());
        EXPECT_EQ(Form1->PageControl1->Pages(i)->Visible(), i == 0);
    }
    EXPECT_EQ(Form1->PageControl1->Pages(10), Form1->TabSheet11);
    EXPECT_EQ(Form1->PageControl1->Pages(3), Form1->TabSheet4);
}

struct ClickCase {
    const char* name;
    std::vector<std::string> clicks;
    int page;
    // The links expected to be yellow, in ascending order as YellowLinks collects them. About and
    // outbound clicks leave the last article's link marked.
    std::vector<int> yellow;
};

static void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ReaderNavigation : public ReaderFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ReaderNavigation, ClicksShowThePageAndMoveTheHighlight)
{
    const ClickCase& c = GetParam();
    // This is neither a page index nor the usual -1 for no page, so a lambda that never ran fails
    // the check.
    int page = -2;
    std::vector<int> yellow;
    RunReader([&] {
        for (const std::string& control : c.clicks)
            platform.Click(control);
        page = Form1->PageControl1->ActivePageIndex;
        yellow = YellowLinks();
    });
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(yellow, c.yellow);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ReaderNavigation,
    ::testing::Values(ClickCase{"Nothing", {}, 0, {1}},
                      ClickCase{"Seventh", {"Label7"}, 6, {7}},
                      ClickCase{"SeventhTwice", {"Label7", "Label7"}, 6, {7}},
                      ClickCase{"AboutKeepsTheHighlight", {"Label4", "Label11"}, 10, {4}},
                      ClickCase{"BackFromAbout", {"Label4", "Label11", "Label4"}, 3, {4}},
                      ClickCase{"Tenth", {"Label10"}, 9, {10}},
                      ClickCase{"SponsorChangesNothing", {"Label3", "lbSponsor"}, 2, {3}},
                      ClickCase{"PublisherSiteChangesNothing", {"Label5", "Label11", "Label16"}, 10, {5}},
                      ClickCase{"PlainAboutLabelsDoNothing",
                                {"Label2", "Label11", "Label12", "Label14", "Label15", "StaticText1"}, 10, {2}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The shared click handler takes the page from the sender's Tag, so 3 gives page index 2. Another
// link with the sender's Tag is not repainted at all: Label9 keeps clBtnFace after the first click
// and clLime after the second.
TEST_F(ReaderFixture, TheHighlightFollowsTagsNotControls)
{
    CreateReader();
    Form1->Label9->Tag = 3; // two links now carry article 3
    Form1->Label1Click(Form1->Label3);
    EXPECT_EQ(Form1->PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(Form1->Label3->Color(), clYellow);
    EXPECT_EQ(Form1->Label9->Color(), clBtnFace) << "a link with the sender's Tag keeps its colour";
    Form1->Label9->Color = clLime;
    Form1->Label1Click(Form1->Label3);
    EXPECT_EQ(Form1->Label9->Color(), clLime);
}

TEST_F(ReaderFixture, OnlyWhatShowsHasNativeWidgets)
{
    RunReader([&] {
        EXPECT_NE(platform.Find("re1"), nullptr);
        EXPECT_EQ(platform.Find("re2"), nullptr);
        EXPECT_EQ(platform.Find("StaticText1"), nullptr);
        platform.Click("Label2");
        // A failed ASSERT leaves just the lambda, which is enough to keep the next lines from
        // using a null peer.
        ASSERT_NE(platform.Find("re2"), nullptr);
        EXPECT_TRUE(platform.Find("re2")->Shown());
        EXPECT_FALSE(platform.Find("re1")->Shown());
        // Made at its final size, with the article in it: one text, no later bounds change.
        EXPECT_EQ(platform.Find("re2")->TextUpdates(), 0);
        EXPECT_EQ(platform.Find("re2")->BoundsUpdates(), 0);
        EXPECT_EQ(platform.Find("re2")->State().text, ContentTable::ArticleText(2));
    });
}

TEST_F(ReaderFixture, StartUpMakesArticleOnesTextAloneAndIdleTimeTheOthersOneATurn)
{
    RunReader([&] {
        // A text source that is still set marks a memo whose text has not been made yet.
        EXPECT_FALSE(Text(1)->TextSource());
        for (int n = 2; n <= 10; ++n)
            EXPECT_TRUE(Text(n)->TextSource()) << "article " << n;
        // A click before the idle work has begun shows its article.
        platform.Click("Label7");
        EXPECT_EQ(platform.Find("re7")->State().text, ContentTable::ArticleText(7));
        // Ten articles, less number 1 made at start-up and number 7 made by the click, leave
        // eight; one turn each plus the last makes nine.
        EXPECT_EQ(platform.WaitUntilIdle(), 9); // eight articles, then the turn that finds none left
        for (int n = 1; n <= 10; ++n) {
            EXPECT_FALSE(Text(n)->TextSource()) << "article " << n;
            EXPECT_EQ(Text(n)->Text(), ContentTable::ArticleText(n)) << "article " << n;
        }
    });
}

TEST_F(ReaderFixture, TypedTextStaysWhileTheProgramRuns)
{
    RunReader([&] {
        platform.Type("re1", "my note ");
        platform.Click("Label6");
        platform.Click("Label1");
        EXPECT_EQ(Form1->re1->Text(), "my note " + ContentTable::ArticleText(1));
    });
    // A new run starts from the compiled-in text again.
    application.reset();
    // The old application is gone before this one is constructed; a plain assignment would build
    // the new one while the old one still existed.
    application = std::make_unique<vcl::TApplication>();
    CreateReader();
    EXPECT_EQ(Form1->re1->Text(), ContentTable::ArticleText(1));
}

TEST_F(ReaderFixture, ClosingTheWindowEndsTheProgramWithZero)
{
    bool closedWhileRunning = false;
    int result = RunReader([&] {
        platform.CloseMainWindow();
        // The flag is read right after the close, inside the loop, so it shows that closing caused
        // the quit and not the end of the run.
        closedWhileRunning = platform.Quitted();
    });
    EXPECT_TRUE(closedWhileRunning);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(ReaderFixture, TheWindowCarriesTheProgramsIcon)
{
    CreateReader();
    std::ifstream in(READER_ICON_ICO, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string ico((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty; the size check stops that from matching an
    // empty icon.
    ASSERT_GT(ico.size(), 1000u);
    EXPECT_EQ(Form1->Icon.Data, ico);
}
