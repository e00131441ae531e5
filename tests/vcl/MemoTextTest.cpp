#include "HeadlessFixture.h"

#include <string>

using namespace vcl;

// A text area's text lives in one place: the control's until its peer is made, the peer's after
// (what the user typed included), and the control's again if the peer goes. Updates that do not
// change the text leave it as it is.

namespace {

class MemoTextFixture : public HeadlessFixture {
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        form = NewMainForm();
        memo = new TMemo(form);
        memo->SetName("Memo");
        memo->Parent = form;
        memo->Text = "before the peer\r\n";
    }
    TForm* form = nullptr;
    TMemo* memo = nullptr;
};

} // namespace

TEST_F(MemoTextFixture, TheTextOutlivesUpdatesOfEverythingElseAndThePeerItself)
{
    EXPECT_EQ(memo->GetText(), "before the peer\r\n"); // no peer yet
    form->ShowMain(platform::kShowDefault);
    platform.RunLoopTurn();
    ASSERT_NE(platform.Find("Memo"), nullptr);
    EXPECT_EQ(memo->GetText(), "before the peer\r\n");

    // Colour, font, bounds and look: the text is not in these updates, and stays.
    memo->Color = clYellow;
    memo->Font->Height = -20;
    memo->SetBounds(10, 10, 300, 200);
    memo->ScrollBars = ssVertical;
    platform.RunLoopTurn();
    EXPECT_EQ(memo->GetText(), "before the peer\r\n");
    AnsiString inPeer;
    ASSERT_TRUE(platform.Find("Memo")->ReadText(inPeer));
    EXPECT_EQ(inPeer, "before the peer\r\n");

    // Typed into the peer, then a new text set, then typed again: each is what shows.
    platform.Find("Memo")->SetLiveText("typed\r\n");
    EXPECT_EQ(memo->GetText(), "typed\r\n");
    memo->Text = "set again\r\n";
    EXPECT_EQ(memo->GetText(), "set again\r\n");
    memo->Color = clWhite;
    EXPECT_EQ(memo->GetText(), "set again\r\n");
    platform.Find("Memo")->SetLiveText("typed once more\r\n");

    // The peer goes (its parent hidden) and comes back: what was typed comes back with it.
    memo->Visible = false;
    platform.RunLoopTurn();
    memo->Visible = true;
    platform.RunLoopTurn();
    EXPECT_EQ(memo->GetText(), "typed once more\r\n");
}

// A memo's text is handed on when its peer is made: from the control into the state and on into
// the peer, the same bytes, so that an article is never copied on its way to the screen. One the
// platform did not take stays the control's.

namespace {

// Memo peers cannot be made while failMemos is set; the state's text is left where it was.
class FailingMemoPlatform : public platform::headless::HeadlessPlatform {
public:
    std::unique_ptr<platform::Peer> CreatePeer(platform::ControlState&& state, platform::Peer* parent,
                                               platform::PeerSink& sink) override
    {
        if (failMemos && state.kind == platform::PeerKind::Memo)
            throw Exception("no text area for " + state.name);
        return HeadlessPlatform::CreatePeer(std::move(state), parent, sink);
    }
    bool failMemos = false;
};

// An article's worth of text, long enough to live in a buffer of its own.
AnsiString LongText()
{
    AnsiString text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + " of a long article\r\n";
    return text;
}

} // namespace

TEST_F(MemoTextFixture, ThePeerIsMadeWithTheSourcesOwnBytes)
{
    const AnsiString expected = LongText();
    const char* made = nullptr;
    memo->TextSource = [&made] {
        AnsiString text = LongText();
        made = text.data();
        return text;
    };
    form->ShowMain(platform::kShowDefault);
    platform.RunLoopTurn();
    const auto* peer = platform.Find("Memo");
    ASSERT_NE(peer, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<const void*>(peer->State().text.data()), made) << "the text was copied into the peer";
    EXPECT_TRUE(peer->State().text == expected);
    EXPECT_TRUE(memo->GetText() == expected);
}

TEST_F(MemoTextFixture, WhatThePeerHeldIsHandedToTheNextPeerAndReadBackThroughText)
{
    memo->Text = LongText();
    form->ShowMain(platform::kShowDefault);
    platform.RunLoopTurn();
    ASSERT_NE(platform.Find("Memo"), nullptr);
    platform.Find("Memo")->SetLiveText("typed\r\n");

    // The peer goes with the memo off its form: the control holds the typed text again.
    memo->Parent = nullptr;
    EXPECT_EQ(platform.Find("Memo"), nullptr);
    EXPECT_EQ(memo->GetText(), "typed\r\n");
    EXPECT_EQ(memo->Lines->Count(), 1);

    // Back on the form, a new peer is made with it, and the control again keeps none.
    memo->Parent = form;
    platform.RunLoopTurn();
    ASSERT_NE(platform.Find("Memo"), nullptr);
    EXPECT_EQ(platform.Find("Memo")->State().text, "typed\r\n");
    EXPECT_EQ(memo->GetText(), "typed\r\n");
    memo->Parent = nullptr;
    EXPECT_EQ(memo->GetText(), "typed\r\n");
}

TEST(MemoTextOwnership, AMemoWhosePeerCannotBeMadeKeepsItsTextAndHandsItOnLater)
{
    FailingMemoPlatform failing;
    platform::Install(&failing);
    {
        TApplication application;
        auto* form = new TForm(&application);
        form->SetName("Form");
        application.MainForm = form;
        TMemo* memo = Make<TMemo>(form, form, "Memo");
        memo->Text = LongText();

        failing.failMemos = true;
        EXPECT_THROW(form->ShowMain(platform::kShowDefault), Exception);
        EXPECT_EQ(failing.Find("Memo"), nullptr);
        EXPECT_TRUE(memo->GetText() == LongText()) << "the text went with the peer that was not made";

        // Made at the next chance: with the text kept.
        failing.failMemos = false;
        memo->Parent = nullptr;
        memo->Parent = form;
        failing.RunLoopTurn();
        ASSERT_NE(failing.Find("Memo"), nullptr);
        EXPECT_TRUE(failing.Find("Memo")->State().text == LongText());
        EXPECT_TRUE(memo->GetText() == LongText());
    }
    platform::Install(nullptr);
}
