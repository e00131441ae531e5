// GoogleTest before Xlib, whose macros (None, Bool) would break its templates.
#include <gtest/gtest.h>

#include "X11Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <string>
#include <utility>

using namespace vcl::platform::x11;

namespace {

// The cell heights Windows' font mapper gives MS Sans Serif with the classic bitmap faces, as
// GetTextMetrics reports them (the same for bold, which is emboldened): font height -> cell.
struct Row {
    int height;
    int cell; // the strike's cell times its factor
};

// At 96 dpi (and up to 108) the 96-dpi file's strikes 13, 16 and 20 are there.
const Row kAt96[] = {
    {-1, 13},   {-8, 13},   {-11, 13},  {-12, 13},  {-13, 16},  {-14, 16},  {-16, 20},  {-17, 20},
    {-19, 20},  {-21, 20},  {-26, 20},  {-31, 20},  {-32, 40},  {-40, 40},  {-50, 40},  {-56, 60},
    {-64, 60},  {-80, 80},  {-100, 100}, {1, 13},   {13, 13},   {15, 13},   {16, 16},   {19, 16},
    {20, 20},   {35, 20},   {36, 40},   {52, 40},   {56, 60},   {80, 80},
};
// Above 108 dpi the 120-dpi file is the face: its strikes are 16 and 20, with no 13.
const Row kAt120[] = {
    {-1, 16},   {-12, 16},  {-13, 16},  {-14, 16},  {-16, 20},  {-17, 20},  {-21, 20},  {-26, 20},
    {-27, 20},  {-31, 20},  {-32, 40},  {-48, 40},  {-56, 60},  {-64, 60},  {-80, 80},  {-100, 100},
    {1, 16},    {15, 16},   {16, 16},   {19, 16},   {20, 20},   {35, 20},   {36, 40},   {56, 60},
};

void ExpectTable(const Row* first, const Row* last, int pixelsPerInch)
{
    for (const Row* r = first; r != last; ++r) {
        ClassicStrike s = ClassicStrikeFor(r->height, pixelsPerInch);
        EXPECT_TRUE(s.cell == 13 || s.cell == 16 || s.cell == 20)
            << "height " << r->height << " at " << pixelsPerInch << " dpi: strike " << s.cell;
        EXPECT_EQ(s.cell * s.scale, r->cell) << "height " << r->height << " at " << pixelsPerInch << " dpi";
    }
}

} // namespace

TEST(ClassicStrike, WindowsHeightsAtTheDensitiesOfThe96DpiFile)
{
    for (int dpi : {72, 96, 108})
        ExpectTable(std::begin(kAt96), std::end(kAt96), dpi);
}

TEST(ClassicStrike, WindowsHeightsAtTheDensitiesOfThe120DpiFile)
{
    for (int dpi : {109, 120, 144, 192, 288})
        ExpectTable(std::begin(kAt120), std::end(kAt120), dpi);
}

// The form's own fonts as the layer scales them from the design density (120 dpi) by the measured
// "0": the window font -13 (which gives that "0"), the article links' -17 bold and the About
// links' -20 bold. Above 120 dpi all three are the 20 high strike, so the window stays at its
// 144 dpi size.
TEST(ClassicStrike, TheFormsFontsAtEachDensity)
{
    struct Case {
        int dpi;
        int window, links, about; // font heights at that density
        int windowCell, linksCell, aboutCell;
    };
    const Case cases[] = {
        {96, -10, -15, -16, 13, 16, 20},
        {120, -13, -17, -20, 16, 20, 20},
        {144, -16, -22, -26, 20, 20, 20},
        {192, -21, -21, -27, 20, 20, 20},
    };
    for (const Case& c : cases) {
        for (auto [height, cell] : {std::pair{c.window, c.windowCell}, std::pair{c.links, c.linksCell},
                                    std::pair{c.about, c.aboutCell}}) {
            ClassicStrike s = ClassicStrikeFor(height, c.dpi);
            EXPECT_EQ(s.cell, cell) << height << " at " << c.dpi << " dpi";
            EXPECT_EQ(s.scale, 1) << height << " at " << c.dpi << " dpi";
        }
    }
}

// The strikes the rule picks must be the ones the face file has, with the leading it assumes.
TEST(ClassicStrike, TheFaceFileHasTheStrikes)
{
    const char* file = "/usr/share/wine/fonts/ms_sans_serif.ttf";
    if (access(file, R_OK) != 0)
        GTEST_SKIP() << "no " << file << " (fonts-wine)";
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, file, 0, &face), 0);
    std::string cells;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        cells += std::to_string(face->available_sizes[i].height) + " ";
    EXPECT_EQ(cells, "13 16 20 ");
    // The line of each strike is its cell (X11Fonts::Height gives the cell without opening the
    // face): ascent rounded up plus descent rounded down, as Xft takes them from the size.
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        ASSERT_EQ(FT_Select_Size(face, i), 0);
        long ascent = (face->size->metrics.ascender + 63) >> 6;
        long descent = -(face->size->metrics.descender & -64) >> 6;
        EXPECT_EQ(ascent + descent, face->available_sizes[i].height) << "strike " << i;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
