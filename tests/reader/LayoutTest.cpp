/*
 * Pins the reader's geometry, fonts, colours and hints to exact values on a headless screen, at
 * 120 and 96 dots per inch and after a resize. The resolution is set before the form is created,
 * because the form is already scaled when creation returns. The resize test alone works inside the
 * event loop, where peers exist and their bounds can be compared as well; the others read the
 * controls of a form that was merely created.
 */
#include "ReaderFixture.h"

// Expected rectangles are worked out by hand from the headless metrics (a character is
// |height| / 2 pixels wide, one more when bold; a line is |height| * 5 / 4 high), a 1280 x 1024
// screen whose maximised client area is 1280 x 998, and a page frame of 4 pixels.

TEST_F(ReaderFixture, At120DotsPerInchTheDesignSizesStand)
{
    CreateReader();
    EXPECT_EQ(Form1->Panel1->BoundsRect(), vcl::Bounds(0, 0, 1280, 153));
    EXPECT_EQ(Form1->Panel2->BoundsRect(), vcl::Bounds(0, 153, 1280, 24));
    // The panels take 153 + 24 = 177 from the top, which leaves 998 - 177 = 821. A sheet loses the
    // frame on both sides: 1280 - 8 = 1272 and 821 - 8 = 813.
    EXPECT_EQ(Form1->PageControl1->BoundsRect(), vcl::Bounds(0, 177, 1280, 821));
    EXPECT_EQ(Form1->TabSheet1->BoundsRect(), vcl::Bounds(4, 4, 1272, 813));
    EXPECT_EQ(Form1->TabSheet11->BoundsRect(), vcl::Bounds(4, 4, 1272, 813));
    EXPECT_EQ(Form1->re7->BoundsRect(), vcl::Bounds(0, 0, 1272, 813));
    // Links size themselves to their titles: 9 pixels a character, 21 high.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("link " + std::to_string(n));
        int width = 9 * static_cast<int>(ContentTable::ArticleTitle(n).size());
        // Two columns of five: links 1 to 5 at x 24, links 6 to 10 at x 520, rows 24 apart. Link 7
        // has (7 - 1) % 5 = 1, so its top is 16 + 24 = 40.
        EXPECT_EQ(Link(n)->BoundsRect(), vcl::Bounds(n <= 5 ? 24 : 520, 16 + 24 * ((n - 1) % 5), width, 21));
        EXPECT_EQ(Link(n)->Font->Height(), -17);
    }
    EXPECT_EQ(Form1->lbSponsor->BoundsRect(),
              vcl::Bounds(5, 6, 9 * static_cast<int>(ContentTable::SponsorCaption().size()), 21));
    // " About this software " is 21 characters, against the right edge inside the 1-pixel bevel.
    EXPECT_EQ(Form1->Label11->BoundsRect(), vcl::Bounds(1279 - 189, 1, 189, 22));
}

// Each control begins where the one before it ends, for example 97 + 21 = 118, and the shape takes
// what is left, 813 - 210 = 603.
TEST_F(ReaderFixture, TheAboutPageStacksInStoredOrder)
{
    CreateReader();
    EXPECT_EQ(Form1->StaticText1->BoundsRect(), vcl::Bounds(0, 0, 1272, 97));
    EXPECT_EQ(Form1->Label12->BoundsRect(), vcl::Bounds(0, 97, 1272, 21));
    EXPECT_EQ(Form1->Label16->BoundsRect(), vcl::Bounds(0, 118, 1272, 25));
    EXPECT_EQ(Form1->Label14->BoundsRect(), vcl::Bounds(0, 143, 1272, 21));
    EXPECT_EQ(Form1->Label15->BoundsRect(), vcl::Bounds(0, 164, 1272, 21));
    EXPECT_EQ(Form1->labelemail->BoundsRect(), vcl::Bounds(0, 185, 1272, 25));
    EXPECT_EQ(Form1->Shape1->BoundsRect(), vcl::Bounds(0, 210, 1272, 603));
}

TEST_F(ReaderFixture, TheAboutPageIsMeasuredWhenItsBoundsAreFirstAskedFor)
{
    CreateReader();
    EXPECT_EQ(Form1->Label11->BoundsRect(), vcl::Bounds(1279 - 189, 1, 189, 22)); // the page shown is laid out
    // The count is taken after Label11's bounds were read, so measuring done for the shown page is
    // not charged to the About page. Asking for one label lays out the whole page, and asking for
    // a second one measures nothing more.
    int atStartUp = platform.Measurements();
    EXPECT_EQ(Form1->labelemail->BoundsRect(), vcl::Bounds(0, 185, 1272, 25));
    EXPECT_EQ(platform.Measurements(), atStartUp + 5) << "its five labels, each once";
    EXPECT_EQ(Form1->Label16->BoundsRect(), vcl::Bounds(0, 118, 1272, 25));
    EXPECT_EQ(platform.Measurements(), atStartUp + 5);
}

TEST_F(ReaderFixture, At96DotsPerInchEverythingScalesByTheMeasuredTextHeight)
{
    platform.pixelsPerInch = 96;
    CreateReader();
    // Window font -13 * 96 / 120 = -10.4, so -10; its "0" is 12 high against 16 stored: 12/16.
    EXPECT_EQ(Form1->Font->Height(), -10);
    EXPECT_EQ(Form1->Panel1->BoundsRect(), vcl::Bounds(0, 0, 1280, 115));       // 153 * 0.75 = 114.75
    EXPECT_EQ(Form1->Panel2->BoundsRect(), vcl::Bounds(0, 115, 1280, 18));      // 177 * 0.75 = 132.75, less 115
    EXPECT_EQ(Form1->PageControl1->BoundsRect(), vcl::Bounds(0, 133, 1280, 865));
    // Label7 was at 520, 40; its -17 font is 13 points at 96, 9.75 so 10 scaled, -13 pixels.
    EXPECT_EQ(Form1->Label7->Font->Height(), -13);
    // At height -13 a bold character is 13 / 2 + 1 = 7 pixels wide and a line is 13 * 5 / 4 = 16
    // high; left and top are 520 and 40 times 0.75.
    int width = 7 * static_cast<int>(ContentTable::ArticleTitle(7).size());
    EXPECT_EQ(Form1->Label7->BoundsRect(), vcl::Bounds(390, 30, width, 16));
    EXPECT_EQ(Form1->Label11->BoundsRect(), vcl::Bounds(1279 - 147, 1, 147, 16));
    EXPECT_EQ(Form1->StaticText1->BoundsRect().Height(), 73); // 97 * 0.75 = 72.75
    EXPECT_EQ(Form1->re1->Font->Height(), -15);               // -20: 15 points, 11.25 so 11, -14.67
    // The window keeps its stored normal size.
    EXPECT_EQ(Form1->NormalBounds().Width(), 951);
    EXPECT_EQ(Form1->NormalBounds().Height(), 608);
}

TEST_F(ReaderFixture, ResizingTheWindowLaysOutAgain)
{
    RunReader([&] {
        platform.Resize(900, 500);
        // Resize gives the client size: 500 - 177 = 323 remains for the pages and 323 - 8 = 315
        // for the text.
        EXPECT_EQ(Form1->PageControl1->BoundsRect(), vcl::Bounds(0, 177, 900, 323));
        EXPECT_EQ(platform.Find("re1")->State().bounds, vcl::Bounds(0, 0, 892, 315));
        EXPECT_EQ(platform.Find("Label11")->State().bounds, vcl::Bounds(899 - 189, 1, 189, 22));
        // The About page has no peers yet, so its new width is read from the control itself; after
        // the click the peer must carry that same width.
        EXPECT_EQ(Form1->Label15->BoundsRect(), vcl::Bounds(0, 164, 892, 21)) << "on the page not shown";
        platform.Click("Label11");
        EXPECT_EQ(platform.Find("Label15")->State().bounds, vcl::Bounds(0, 164, 892, 21));
    });
}

TEST_F(ReaderFixture, ColoursFontsAndHintsAreAsDeclared)
{
    CreateReader();
    EXPECT_EQ(Form1->Panel2->Color(), clSkyBlue);
    EXPECT_EQ(Form1->lbSponsor->Color(), clLime);
    EXPECT_EQ(Form1->Label11->Color(), clAqua);
    EXPECT_EQ(Form1->StaticText1->Color(), clYellow);
    EXPECT_EQ(Form1->Label16->Color(), clWhite);
    EXPECT_EQ(Form1->Shape1->Brush->Color(), clWhite);
    EXPECT_EQ(Form1->Shape1->Pen->Color(), clBlack);
    const char* hint = "Click here to open the browser (you must be connected)";
    for (TLabel* link : {Form1->lbSponsor, Form1->Label11}) {
        SCOPED_TRACE(link->Name());
        EXPECT_EQ(link->Hint(), hint);
        EXPECT_TRUE(link->ShowHint());
        EXPECT_EQ(link->Cursor(), crHandPoint);
        EXPECT_EQ(link->Font->Name(), "Arial");
        EXPECT_EQ(link->Font->Style(), vcl::fsBold | vcl::fsUnderline);
        EXPECT_EQ(link->Font->Charset(), vcl::ANSI_CHARSET);
    }
    EXPECT_FALSE(Form1->Label1->ShowHint());
    EXPECT_EQ(Form1->Label14->Caption(), std::string(90, '-'));
    // The row of dashes has the hand cursor too, although a click on it opens nothing.
    EXPECT_EQ(Form1->Label14->Cursor(), crHandPoint);
    EXPECT_EQ(Form1->re3->ScrollBars(), vcl::ssVertical);
    EXPECT_EQ(Form1->re3->BorderStyle(), vcl::bsNone);
    EXPECT_TRUE(Form1->re3->WordWrap());
    EXPECT_FALSE(Form1->re3->ReadOnly());
    EXPECT_EQ(Form1->StaticText1->Caption(),
              "Feel Free to Pass this Software On To your Friend, make it available for Download on your "
              "website or offer it as a free Gift to your Ezine Subscriber");
    EXPECT_EQ(Form1->TabSheet11->Caption(), "About this software");
}
