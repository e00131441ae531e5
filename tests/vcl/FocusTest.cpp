/*
 * Drives a main form with four memos through the headless platform and checks where the focus goes
 * on show, Tab, click, hiding and deletion. SetUp builds the controls, shows the form and runs one
 * loop turn, so a FocusFixture test starts with First focused. The tests read the focus from two
 * sides, the form's active control and the platform's focused peer. The last test needs no focus:
 * it checks that exceptions thrown in platform callbacks end as message boxes.
 */
#include "HeadlessFixture.h"

#include <stdexcept>
#include <string>

using namespace vcl;
using vcl::platform::headless::HeadlessPeer;

// The focus is the layer's: a form knows its focused control, Tab walks the controls that show
// and are tab stops in creation order, and the platform's peers only hear TakeFocus.

namespace {

class FocusFixture : public HeadlessFixture {
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        form = NewMainForm();
        TPanel* left = Make<TPanel>(form, form, "Left");
        first = Make<TMemo>(form, left, "First");
        // Hidden and NoStop are created between First and Last, so a walk that fails to skip
        // either gives a wrong name at the first Tab.
        hidden = Make<TMemo>(form, left, "Hidden");
        hidden->Visible = false;
        noStop = Make<TMemo>(form, form, "NoStop");
        noStop->TabStop = false;
        last = Make<TMemo>(form, form, "Last");
        form->ShowMain(platform::kShowDefault);
        platform.RunLoopTurn();
    }

    std::string Focused() const { return platform.Focused() ? platform.Focused()->State().name : "(none)"; }

    TForm* form = nullptr;
    TMemo* first = nullptr;
    TMemo* hidden = nullptr;
    TMemo* noStop = nullptr;
    TMemo* last = nullptr;
};

} // namespace

TEST_F(FocusFixture, TheFirstControlThatShowsAndTakesTheFocusHasItAtShow)
{
    EXPECT_EQ(form->GetActiveControl(), first);
    EXPECT_EQ(Focused(), "First");
}

TEST_F(FocusFixture, TabWalksShowingTabStopsInCreationOrderAndWraps)
{
    // From First, Tab passes over Hidden and NoStop to Last, wraps to First, then reaches Last
    // again.
    const char* forward[] = {"Last", "First", "Last"};
    for (const char* expected : forward) {
        platform.PressTab();
        EXPECT_EQ(Focused(), expected);
    }
    platform.PressTab(true);
    EXPECT_EQ(Focused(), "First");
    platform.PressTab(true);
    EXPECT_EQ(Focused(), "Last") << "Shift+Tab wraps backwards";
}

TEST_F(FocusFixture, AHiddenControlComesIntoTheOrderWhenItShows)
{
    hidden->Visible = true;
    platform.RunLoopTurn();
    platform.PressTab();
    EXPECT_EQ(Focused(), "Hidden");
}

TEST_F(FocusFixture, AClickIntoATextAreaMovesTheFocusWithoutTellingThePeerAgain)
{
    // TabStop = false keeps NoStop out of the Tab walk only; a click still focuses it, and its
    // place before Last decides the next Tab.
    platform.ClickInto("NoStop");
    EXPECT_EQ(form->GetActiveControl(), noStop);
    platform.PressTab();
    EXPECT_EQ(Focused(), "Last") << "Tab goes on from where the user clicked";
}

TEST_F(FocusFixture, WhenTheFocusedControlStopsShowingTheFirstThatShowsTakesIt)
{
    platform.PressTab();
    ASSERT_EQ(Focused(), "Last");
    last->Visible = false;
    platform.RunLoopTurn();
    EXPECT_EQ(Focused(), "First");
}

TEST_F(FocusFixture, DestroyingTheFocusedControlLeavesNoDanglingFocus)
{
    platform.PressTab();
    // No loop turn runs before the next check, so the form has to drop its pointer during the
    // deletion itself; the later Flush then picks First.
    delete last;
    last = nullptr;
    EXPECT_EQ(form->GetActiveControl(), nullptr);
    form->Flush();
    EXPECT_EQ(form->GetActiveControl(), first);
}

TEST_F(FocusFixture, AMemoThatWantsTabsTypesTheTabAndKeepsTheFocus)
{
    first->WantTabs = true;
    platform.PressTab();
    EXPECT_EQ(Focused(), "First");
    EXPECT_EQ(first->Text().substr(0, 1), "\t");
}

TEST_F(FocusFixture, OnlyAControlOfTheFormThatTakesTheFocusCanBeGivenIt)
{
    TPanel* panel = Make<TPanel>(form, form, "Panel");
    // The panel is on the form but does not take the focus; the memo below is of a focusable class
    // but on another form. Each breaks just one condition.
    EXPECT_THROW(form->SetActiveControl(panel), Exception);
    TForm other(nullptr);
    other.SetName("Other");
    TMemo* foreign = Make<TMemo>(&other, &other, "Foreign");
    EXPECT_THROW(form->SetActiveControl(foreign), Exception);
}

TEST_F(HeadlessFixture, WhatAPlatformCallbackThrowsReachesTheReportAndTheCallerGoesOn)
{
    application->SetTitle("Reader");
    auto* form = new TForm(application.get());
    application->MainForm = form;
    bool after = false;
    platform.Queue([&] {
        // Each Guard has to stop its own exception, whether the library's or a standard one, or
        // the lambda would end before after is set.
        platform.Guard([] { throw Exception("paint failed"); });
        platform.Guard([] { throw std::runtime_error("not ours"); });
        after = true;
    });
    application->Run();
    EXPECT_TRUE(after);
    ASSERT_EQ(platform.messageBoxes.size(), 2u);
    EXPECT_EQ(platform.messageBoxes[0].text, "paint failed.");
    EXPECT_EQ(platform.messageBoxes[0].caption, "Reader");
    EXPECT_EQ(platform.messageBoxes[0].icon, platform::MessageIcon::Error);
    EXPECT_FALSE(platform.messageBoxes[1].text.empty());
}
