#include "HeadlessFixture.h"

#include <string>
#include <vector>

using namespace vcl;

// A memo given a text source makes its text once, when it is first needed: its peer is made (its
// page shows), Text or Lines is read, or the program is idle after its first frame. Whatever
// made it, callers see the same text, and what the user typed stays theirs.

namespace {

// A page control of four pages, page 1 shown, each with a memo whose text comes from a source
// that counts its runs.
class TextSourceFixture : public HeadlessFixture {
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        form = NewMainForm();
        pages = Make<TPageControl>(form, form, "Pages");
        pages->Align = alClient;
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            auto* page = Make<TTabSheet>(form, pages, ("Page" + n).c_str());
            memos.push_back(Make<TMemo>(form, page, ("Memo" + n).c_str()));
            memos.back()->Align = alClient;
            memos.back()->TextSource = [this, i, n] {
                ++runs[i];
                return AnsiString("text " + n + "\r\n");
            };
        }
        pages->ActivePageIndex = 0;
    }
    void Show()
    {
        form->ShowMain(platform::kShowDefault);
        platform.RunLoopTurn();
    }
    static AnsiString Expected(int i) { return "text " + std::to_string(i + 1) + "\r\n"; }
    // The text the memo's peer holds ("" without a peer).
    AnsiString InPeer(int i) const
    {
        AnsiString text;
        if (auto* peer = platform.Find("Memo" + std::to_string(i + 1)))
            peer->ReadText(text);
        return text;
    }

    TForm* form = nullptr;
    TPageControl* pages = nullptr;
    std::vector<TMemo*> memos;
    int runs[4] = {};
};

// What makes page 3's text: the user or the program, through memo (on page 3) or pages.
struct Trigger {
    const char* name;
    void (*act)(TMemo* memo, TPageControl* pages, platform::headless::HeadlessPlatform& platform);
};

const Trigger Triggers[] = {
    {"TextRead", [](TMemo* m, TPageControl*, auto&) { (void)m->Text(); }},
    {"LinesCount", [](TMemo* m, TPageControl*, auto&) { (void)m->Lines->Count(); }},
    {"LinesString", [](TMemo* m, TPageControl*, auto&) { (void)m->Lines->Strings(0); }},
    {"LinesText", [](TMemo* m, TPageControl*, auto&) { (void)m->Lines->Text(); }},
    {"HandleAsked", [](TMemo* m, TPageControl*, auto&) { (void)m->Handle(); }},
    {"PageShown",
     [](TMemo*, TPageControl* pages, auto& platform) {
         pages->ActivePageIndex = 2;
         platform.RunLoopTurn();
     }},
};

class TextSourceTrigger : public TextSourceFixture, public ::testing::WithParamInterface<Trigger> {};

} // namespace

TEST_F(TextSourceFixture, OnlyTheShownPagesTextIsMadeBeforeTheFirstFrame)
{
    form->ShowMain(platform::kShowDefault); // no loop turn: this is the first frame's state
    EXPECT_EQ(runs[0], 1);
    EXPECT_EQ(InPeer(0), Expected(0));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(runs[i], 0) << "memo " << i + 1;
    EXPECT_TRUE(platform.IdleRequested());
}

TEST_F(TextSourceFixture, IdleTimeMakesOneTextATurnInCreationOrderThenNothingIsLeft)
{
    Show();
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        EXPECT_TRUE(platform.IdleTurn());
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(runs[i], i <= turn ? 1 : 0) << "memo " << i + 1;
    }
    // The turn that finds nothing left ends the idle work: the loop sleeps from then on.
    EXPECT_FALSE(platform.IdleTurn());
    EXPECT_FALSE(platform.IdleRequested());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i], 1) << "memo " << i + 1;
        EXPECT_EQ(memos[i]->Text(), Expected(i)) << "memo " << i + 1;
        EXPECT_FALSE(memos[i]->TextSource()) << "memo " << i + 1;
    }
    // A made text waits without a peer until its page shows, and the peer gets it.
    EXPECT_EQ(platform.Find("Memo3"), nullptr);
    pages->ActivePageIndex = 2;
    platform.RunLoopTurn();
    EXPECT_EQ(InPeer(2), Expected(2));
    EXPECT_EQ(runs[2], 1);
}

TEST_P(TextSourceTrigger, MakesTheTextOnceAndTheIdleWorkSkipsIt)
{
    Show();
    TMemo* memo = memos[2];
    EXPECT_EQ(runs[2], 0);
    GetParam().act(memo, pages, platform);
    EXPECT_EQ(runs[2], 1);
    EXPECT_EQ(memo->Text(), Expected(2));
    EXPECT_EQ(memo->Lines->Strings(0), "text 3");
    EXPECT_EQ(platform.WaitUntilIdle(), 3); // memos 2 and 4, and the turn that finds none left
    pages->ActivePageIndex = 2;
    platform.RunLoopTurn();
    EXPECT_EQ(InPeer(2), Expected(2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(runs[i], 1) << "memo " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Triggers, TextSourceTrigger, ::testing::ValuesIn(Triggers),
                         [](const ::testing::TestParamInfo<Trigger>& info) { return info.param.name; });

TEST_F(TextSourceFixture, ASwitchBeforeTheIdleWorkIsDoneShowsTheRightTextsEachMadeOnce)
{
    Show();
    EXPECT_TRUE(platform.IdleTurn()); // memo 2
    pages->ActivePageIndex = 3;       // the user goes to page 4 before memo 3 and 4 are made
    platform.RunLoopTurn();
    EXPECT_EQ(runs[3], 1);
    EXPECT_EQ(InPeer(3), Expected(3));
    EXPECT_EQ(runs[2], 0);
    pages->ActivePageIndex = 1;
    platform.RunLoopTurn();
    EXPECT_EQ(InPeer(1), Expected(1));
    EXPECT_EQ(platform.WaitUntilIdle(), 2); // memo 3, then none left
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i], 1) << "memo " << i + 1;
        EXPECT_EQ(memos[i]->Text(), Expected(i)) << "memo " << i + 1;
    }
}

TEST_F(TextSourceFixture, WhatTheUserTypedStaysThroughANewPeerAndTheSourceIsNotRunAgain)
{
    Show();
    platform.Type("Memo1", "typed ");
    // The memo moves to another page: its peer goes and a new one is made when that page shows.
    memos[0]->Parent = pages->Pages(1);
    pages->ActivePageIndex = 1;
    platform.RunLoopTurn();
    EXPECT_EQ(InPeer(0), "typed " + Expected(0));
    EXPECT_EQ(memos[0]->Text(), "typed " + Expected(0));
    platform.WaitUntilIdle();
    EXPECT_EQ(memos[0]->Text(), "typed " + Expected(0));
    EXPECT_EQ(runs[0], 1);
}

TEST_F(TextSourceFixture, TextSetOrSourceGivenLaterWins)
{
    memos[1]->Text = "set\r\n"; // before its source ran: the source never runs
    Show();
    memos[0]->TextSource = [] { return AnsiString("new source\r\n"); }; // a shown memo gets it now
    EXPECT_EQ(InPeer(0), "new source\r\n");
    platform.WaitUntilIdle();
    EXPECT_EQ(runs[1], 0);
    EXPECT_EQ(memos[1]->Text(), "set\r\n");
    EXPECT_EQ(memos[0]->Text(), "new source\r\n");
    EXPECT_EQ(runs[0], 1); // the first source's run at the first frame, not another
}

TEST_F(TextSourceFixture, ASourceThatFailsIsReportedOnceAndTheIdleWorkGoesOn)
{
    memos[1]->TextSource = []() -> AnsiString { throw Exception("the text is damaged"); };
    Show();
    platform.WaitUntilIdle();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "the text is damaged.");
    EXPECT_EQ(memos[1]->Text(), "");
    EXPECT_EQ(runs[2], 1);
    EXPECT_EQ(runs[3], 1);
    // Its page shows an empty text, and nothing is reported again.
    pages->ActivePageIndex = 1;
    platform.RunLoopTurn();
    EXPECT_NE(platform.Find("Memo2"), nullptr);
    EXPECT_EQ(platform.messageBoxes.size(), 1u);
}

TEST_F(TextSourceFixture, AMemoDestroyedBeforeItsTurnIsSkipped)
{
    Show();
    delete memos[1];
    memos.erase(memos.begin() + 1);
    EXPECT_EQ(platform.WaitUntilIdle(), 3); // memos 3 and 4, then none left
    EXPECT_EQ(runs[1], 0);
    EXPECT_EQ(runs[2], 1);
    EXPECT_EQ(runs[3], 1);
}
