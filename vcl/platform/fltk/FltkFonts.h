#pragma once
// Fonts by name through FLTK's Xft: one FLTK font slot per family and weight/slant, and the one
// place that measures and draws text, so a measurement always matches what is drawn.
#include "../PlatformTypes.h"

#include <FL/Enumerations.H>

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vcl::platform::fltk {

struct FltkFont {
    Fl_Font face = FL_HELVETICA;
    int size = 12; // FLTK's size: the pixel size Xft is asked for
    bool bold = false;
    bool underline = false;
    bool strike = false;
};

class FltkFonts {
public:
    // Opens the display if needed (fontconfig and Xft need it).
    FltkFont Resolve(const FontSpec& wanted);

    // Makes the font current for fl_width and fl_draw.
    static void Select(const FltkFont& font);
    // Width of UTF-8 text and the font's line height (ascent plus descent), current font.
    static int Width(std::string_view utf8);
    static int LineHeight();
    // One line of UTF-8 text whose top-left corner is at x, y, in the current colour and font,
    // with the underline and strike-out drawn by hand (Xft has neither).
    static void DrawLine(const FltkFont& font, std::string_view utf8, int x, int y);
    // Breaks UTF-8 text into lines no wider than width at blanks, as a static text control
    // does; line breaks in the text are kept, and a word wider than the width stands alone.
    static std::vector<std::string> Wrap(std::string_view utf8, int width);

    TSize Measure(const FontSpec& wanted, std::string_view cp1252);

private:
    Fl_Font Face(const std::string& name, bool bold, bool italic);
    int SizeFor(Fl_Font face, int height);

    std::map<std::tuple<std::string, bool, bool>, Fl_Font> faces_;
    std::map<std::pair<Fl_Font, int>, int> cellSizes_;
    std::deque<std::string> names_; // FLTK keeps pointers to the names it is given
    int next_ = FL_FREE_FONT;
};

} // namespace vcl::platform::fltk
