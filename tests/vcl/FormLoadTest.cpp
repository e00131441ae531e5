/*
 * Loads one sample form description at two screen resolutions and checks the resulting bounds,
 * fonts, colours, texts and handlers. TSampleForm loads the text in its constructor, which fills
 * its fields from the controls of the same names, so platform settings such as the resolution must
 * be in place before a form is constructed. The forms are never shown and no loop turn is run: the
 * tests read properties straight after loading or after a change. The expected numbers follow from
 * the headless platform's simple text measurements, so they can be worked out by hand.
 */
#include "HeadlessFixture.h"

using namespace vcl;

namespace {

// The stored TextHeight fits the stored font: a height of -13 gives 13 * 5 / 4 = 16 in headless
// text. At 120 dots per inch the two agree and nothing is scaled. Changing the font, PixelsPerInch
// or TextHeight alone would shift nearly every expected rectangle below.
const char* const kSample = R"(object SampleForm: TSampleForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Sample'
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 120
  TextHeight = 16
  object Top1: TPanel
    Top = 0
    Height = 40
    Align = alTop
    Color = clSkyBlue
    object Caption1: TLabel
      Left = 10
      Top = 10
      Caption = 'Hello'
      Font.Height = -20
      Font.Style = [fsBold]
      OnClick = CaptionClick
    end
    object Right1: TLabel
      Align = alRight
      Caption = 'Go'
    end
  end
  object Bottom1: TPanel
    Top = 200
    Height = 30
    Align = alBottom
  end
  object Bottom2: TPanel
    Top = 240
    Height = 20
    Align = alBottom
  end
  object Left1: TPanel
    Width = 50
    Align = alLeft
  end
  object Pages: TPageControl
    Align = alClient
    object Page1: TTabSheet
      object Memo1: TMemo
        Align = alClient
        Lines.Strings = (
          'one'
          'two')
      end
    end
    object Page2: TTabSheet
      object Note: TLabel
        Left = 8
        Top = 8
        Width = 100
        AutoSize = False
        Caption = 'It'#146's'
      end
    end
  end
end
)";

class TSampleForm : public TForm {
public:
    TPanel* Top1 = nullptr;
    TLabel* Caption1 = nullptr;
    TLabel* Right1 = nullptr;
    TPanel* Bottom1 = nullptr;
    TPanel* Bottom2 = nullptr;
    TPanel* Left1 = nullptr;
    TPageControl* Pages = nullptr;
    TMemo* Memo1 = nullptr;
    TLabel* Note = nullptr;
    int clicks = 0;

    void CaptionClick(TObject*) { ++clicks; }

    TSampleForm(TComponent* owner, const char* text = kSample) : TForm(owner)
    {
        // The strings must match the object names and the OnClick value in the description; a
        // field whose name has no control there makes loading fail.
        static const FormBinding binding = FormBinding()
                                               .Field("Top1", &TSampleForm::Top1)
                                               .Field("Caption1", &TSampleForm::Caption1)
                                               .Field("Right1", &TSampleForm::Right1)
                                               .Field("Bottom1", &TSampleForm::Bottom1)
                                               .Field("Bottom2", &TSampleForm::Bottom2)
                                               .Field("Left1", &TSampleForm::Left1)
                                               .Field("Pages", &TSampleForm::Pages)
                                               .Field("Memo1", &TSampleForm::Memo1)
                                               .Field("Note", &TSampleForm::Note)
                                               .Handler("CaptionClick", &TSampleForm::CaptionClick);
        LoadDescription(text, "Sample.dfm", binding);
    }
    const char* ClassName() const override { return "TSampleForm"; }
};

} // namespace

// The sample is laid out in its normal state: the headless client area of a 400 x 300 window is
// 392 x 266 (a 4-pixel border, a 26-pixel caption). Headless text: |h| / 2 wide a character, one
// more when bold; |h| * 5 / 4 high.
TEST_F(HeadlessFixture, ASampleDescriptionAt120DotsPerInch)
{
    TSampleForm form(application.get());
    EXPECT_EQ(form.Name(), "SampleForm");
    EXPECT_EQ(form.Caption(), "Sample");
    EXPECT_EQ(form.ClientWidth(), 392);
    EXPECT_EQ(form.ClientHeight(), 266);
    EXPECT_EQ(form.Top1->BoundsRect(), Bounds(0, 0, 392, 40));
    EXPECT_EQ(form.Caption1->BoundsRect(), Bounds(10, 10, 55, 25)); // "Hello": 5 x 11, 25 high
    // "Go" at height -13 is 2 x 6 = 12 wide. The bevel takes 1 pixel on each side, so the right
    // edge is 391, the left 391 - 12 = 379, and the height 40 - 2 = 38.
    EXPECT_EQ(form.Right1->BoundsRect(), Bounds(379, 1, 12, 38));   // inside the panel's bevel
    // Bottom-aligned panels stack upwards from 266: Bottom2 starts at 266 - 20 = 246 and Bottom1
    // at 246 - 30 = 216. Their order comes from the stored Top values, 240 and 200, not from
    // creation, which would put Bottom1 lowest.
    EXPECT_EQ(form.Bottom2->BoundsRect(), Bounds(0, 246, 392, 20)); // stored lower, so lowest
    EXPECT_EQ(form.Bottom1->BoundsRect(), Bounds(0, 216, 392, 30));
    // Left1 gets the height between the top and bottom panels, 216 - 40 = 176, and Pages the width
    // that remains, 392 - 50 = 342.
    EXPECT_EQ(form.Left1->BoundsRect(), Bounds(0, 40, 50, 176));
    EXPECT_EQ(form.Pages->BoundsRect(), Bounds(50, 40, 342, 176));
    // The page area is 8 pixels smaller than Pages in each direction: 342 - 8 = 334 and 176 - 8 =
    // 168. The memo has these bounds although no page is active.
    EXPECT_EQ(form.Memo1->BoundsRect(), Bounds(0, 0, 334, 168));
    EXPECT_EQ(form.Note->BoundsRect(), Bounds(8, 8, 100, 17)) << "not auto-sized: keeps its stored size";
    EXPECT_EQ(form.Memo1->Text(), "one\r\ntwo\r\n");
    // The line break after "two" ends the second line and does not start a third.
    EXPECT_EQ(form.Memo1->Lines->Count(), 2);
    // #146 in the description is the single byte 0x92, kept as it is and not converted to another
    // encoding.
    EXPECT_EQ(form.Note->Caption(), "It\x92s");
    EXPECT_EQ(form.Caption1->Font->Height(), -20);
    EXPECT_EQ(form.Caption1->Font->Style(), fsBold);
    EXPECT_FALSE(form.Caption1->ParentFont());
    EXPECT_EQ(form.Right1->Font->Height(), -13) << "inherits the window font through its panel";
    EXPECT_EQ(form.Caption1->Color(), clSkyBlue) << "labels take their parent's colour";
    EXPECT_EQ(form.Pages->ActivePageIndex(), -1) << "the description selects no page";
}

TEST_F(HeadlessFixture, ASampleDescriptionAt96DotsPerInch)
{
    // Has to come before the form is constructed, since loading does the scaling.
    platform.pixelsPerInch = 96;
    TSampleForm form(application.get());
    // -13 * 96 / 120 = -10.4, so -10; "0" is then 12 high against the stored 16: everything 12/16.
    EXPECT_EQ(form.Font->Height(), -10);
    EXPECT_EQ(form.TextHeight(), 12);
    EXPECT_EQ(form.ClientWidth(), 392) << "the window's own size is not rescaled";
    EXPECT_EQ(form.Top1->BoundsRect(), Bounds(0, 0, 392, 30));
    // Left 10 -> 7.5 -> 8; the -20 font is 15 points, 11.25 -> 11 scaled, -14.67 -> -15 pixels.
    EXPECT_EQ(form.Caption1->Font->Height(), -15);
    // The label is measured with its new font, not scaled from 55 x 25: a bold height of -15 gives
    // 15 / 2 + 1 = 8 a character, so 5 x 8 = 40 wide, and 15 * 5 / 4 = 18 high.
    EXPECT_EQ(form.Caption1->BoundsRect(), Bounds(8, 8, 40, 18));
    EXPECT_EQ(form.Right1->BoundsRect(), Bounds(381, 1, 10, 28));
    // Bottom1: top 200 -> 150, bottom 230 -> 172.5 -> 173, so 23 high; Bottom2: 180..195.
    EXPECT_EQ(form.Bottom2->BoundsRect(), Bounds(0, 251, 392, 15));
    // Edges are scaled and rounded, and the size is their difference: 30 * 12 / 16 alone would be
    // 22.5. Stacked from 266, Bottom2 starts at 251 and Bottom1 at 251 - 23 = 228.
    EXPECT_EQ(form.Bottom1->BoundsRect(), Bounds(0, 228, 392, 23));
    EXPECT_EQ(form.Left1->BoundsRect(), Bounds(0, 30, 38, 198)); // 50 -> 37.5 -> 38
    EXPECT_EQ(form.Pages->BoundsRect(), Bounds(38, 30, 354, 198));
    // Left 8, top 8, width 100: 6, 6, and the right edge 108 -> 81.
    EXPECT_EQ(form.Note->BoundsRect(), Bounds(6, 6, 75, 13));
}

TEST_F(HeadlessFixture, ParentColourFollowsUntilTheControlHasItsOwn)
{
    TSampleForm form(application.get());
    form.Top1->Color = clRed;
    EXPECT_EQ(form.Caption1->Color(), clRed);
    // Setting a colour also switches ParentColor off, so the panel's next change passes Caption1
    // by but still reaches Right1.
    form.Caption1->Color = clYellow;
    EXPECT_FALSE(form.Caption1->ParentColor());
    form.Top1->Color = clGreen;
    EXPECT_EQ(form.Caption1->Color(), clYellow);
    EXPECT_EQ(form.Right1->Color(), clGreen);
}

TEST_F(HeadlessFixture, HandlersAreBoundByName)
{
    TSampleForm form(application.get());
    form.Caption1->Click();
    form.Caption1->Click();
    EXPECT_EQ(form.clicks, 2);
    EXPECT_FALSE(form.Right1->OnClick);
}

TEST_F(HeadlessFixture, ALabelIsMeasuredOnlyWhenItsTextOrFontChanges)
{
    TSampleForm form(application.get());
    // Reading the width first lets any measuring still due happen before the count is taken.
    form.Caption1->Width();
    int before = platform.Measurements();
    form.Top1->Color = clRed;
    // Moving an aligned sibling can call for new layout, but that must reuse the stored text size.
    form.Right1->Left = 3;
    form.Caption1->Width();
    EXPECT_EQ(platform.Measurements(), before);
    form.Caption1->Caption = "Hello!";
    // Six characters of 11 pixels each; the count below shows that setting the caption and reading
    // the width cost one measurement together.
    EXPECT_EQ(form.Caption1->Width(), 66);
    EXPECT_EQ(platform.Measurements(), before + 1);
}

TEST_F(HeadlessFixture, AnEmptyCaptionStillHasItsFontsHeight)
{
    TSampleForm form(application.get());
    form.Caption1->Caption = "";
    // One blank in the bold -20 font is 20 / 2 + 1 = 11 wide and 25 high, so the label does not
    // collapse to nothing.
    EXPECT_EQ(form.Caption1->BoundsRect(), Bounds(10, 10, 11, 25)) << "measured as one blank";
}
