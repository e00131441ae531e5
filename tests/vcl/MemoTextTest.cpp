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
