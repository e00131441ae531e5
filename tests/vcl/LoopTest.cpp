#include "HeadlessFixture.h"

#include <string>

using namespace vcl;

// The order of work: the loop flushes between input and paint, and a flush that fails is
// reported once, even though the report's own modal loop flushes too.

namespace {

class TFlakyLabel : public TLabel {
public:
    using TLabel::TLabel;
    bool AutoSizeExtent(TSize& size) override
    {
        if (failures > 0) {
            --failures;
            // What the report's modal loop will find to do: more layout.
            InvalidateLayout();
            throw Exception("cannot measure " + Name());
        }
        return TLabel::AutoSizeExtent(size);
    }
    int failures = 0;
};

} // namespace

TEST_F(HeadlessFixture, AFailedFlushIsReportedAndRunsAgainAfterTheReportNotInsideIt)
{
    auto* form = new TForm(application.get());
    form->SetName("Form");
    application->MainForm = form;
    auto* label = new TFlakyLabel(form);
    label->SetName("Flaky");
    label->Parent = form;
    label->Caption = "Short";
    form->ShowMain(platform::kShowDefault);
    platform.RunLoopTurn();
    ASSERT_TRUE(platform.messageBoxes.empty());

    label->failures = 2;
    label->Caption = "A longer caption";
    platform.RunLoopTurn();
    ASSERT_EQ(platform.messageBoxes.size(), 2u);
    EXPECT_EQ(platform.messageBoxes[0].text, "cannot measure Flaky.");
    EXPECT_EQ(platform.mostBoxesOpen, 1) << "one report after the other, never one inside another";
    EXPECT_EQ(label->Width, static_cast<int>(std::string("A longer caption").size()) * 5)
        << "the flush ran again once the report was dismissed";
}
