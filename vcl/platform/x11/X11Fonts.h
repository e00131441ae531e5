#pragma once
// Fonts by FontSpec through fontconfig and Xft, each opened once, with a per-font advance cache:
// text is measured and drawn here only, so a measurement always matches what is drawn.
//
// "MS Sans Serif" (and the other Windows dialog faces) is fonts-wine's bitmap face, opened by
// file at the strike Windows picks for the height and density (13, 16 or 20, drawn twice one
// pixel apart for bold, as Windows emboldens it); a face that is missing falls back through
// fontconfig ("Arial" finds Liberation Sans by its metric alias). With no face that Xft can open
// (no font files, or none that fontconfig knows), the X server's own core fonts stand in, which
// every server has: measured and drawn through the same advances as the others.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include "../PlatformTypes.h"
#include "X11Callback.h"

#include <X11/Xft/Xft.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::platform::x11 {

struct X11Font {
    XftFont* xft = nullptr; // owned by X11Fonts
    XFontStruct* core = nullptr; // owned by X11Fonts: the server's font, when xft is null
    bool coreWide = false;       // core is indexed by 16-bit code points (ISO 10646), else bytes
    int ascent = 0;
    int descent = 0;
    int height = 0; // ascent + descent: one line
    bool bold = false;
    bool syntheticBold = false; // the face has no bold: drawn twice, one pixel apart, as Windows does
    bool underline = false;
    bool strikeOut = false;
    int lineThickness = 1;     // of the underline
    int underlinePosition = 1; // the underline's top, below the baseline
    int strikeThickness = 1;
    int strikePosition = 3; // the strike-out's top, above the baseline
    // A character's glyph in xft and its advance, looked up once: U+0000..U+00FF in latin (an
    // advance of kUnknown not yet known), the others in others.
    struct Glyph {
        std::uint16_t advance;
        std::uint16_t index;
    };
    static constexpr std::uint16_t kUnknown = 0xFFFF;
    std::unique_ptr<Glyph[]> latin;
    std::map<char32_t, Glyph> others;
};

// The strike of the classic bitmap face that Windows' font mapper realises for a font height (a
// negative one is the character height, a positive one the cell) at a screen density: the
// tallest strike of the density's file whose height is no larger, else the smallest, magnified by
// a whole factor only when the request is near one.
struct ClassicStrike {
    int cell;  // 13, 16 or 20
    int scale; // 1, or the factor the cell is magnified by
};
ClassicStrike ClassicStrikeFor(int height, int pixelsPerInch);

class X11Fonts {
public:
    X11Fonts(Display* display, int screen, int pixelsPerInch);
    ~X11Fonts();
    X11Fonts(const X11Fonts&) = delete;
    X11Fonts& operator=(const X11Fonts&) = delete;

    // The font for a description; the same object for an equal one, alive as long as X11Fonts.
    X11Font& Resolve(const FontSpec& description);

    // Advance width of one character, cached per font (synthetic bold included).
    int Advance(X11Font& font, char32_t c) { return Lookup(font, c).advance; }
    int Width(X11Font& font, std::u32string_view text);
    // text's lines, CR LF or LF ending one, each broken at blanks into lines no wider than
    // width; a word wider than the width stands alone.
    std::vector<std::u32string> Wrap(X11Font& font, std::u32string_view text, int width);
    // One line of text with its top-left corner at x, y (not the baseline), underline and
    // strike-out included. gc draws a core font: its clip is the XftDraw's, its font and
    // foreground are set here.
    void Draw(XftDraw* draw, GC gc, const XftColor& color, X11Font& font, int x, int y, std::u32string_view text);

    // Width and line height of Windows-1252 text, as the layer measures.
    TSize Measure(const FontSpec& description, std::string_view cp1252);
    // The line height Resolve's font has; the classic face's strike is not opened for it.
    int Height(const FontSpec& description);

private:
    struct Entry {
        FontSpec description;
        std::unique_ptr<X11Font> font;
    };
    X11Font* Open(const FontSpec& description);
    X11Font* Find(const FontSpec& description);
    int WantedHeight(const FontSpec& description) const;
    // Inline for the Latin-1 characters already seen, which nearly every call is (forced: the
    // build optimises for size, which would make each character a call).
    __attribute__((always_inline)) const X11Font::Glyph& Lookup(X11Font& font, char32_t c)
    {
        if (c < 256 && font.latin[c].advance != X11Font::kUnknown)
            return font.latin[c];
        return LookupUncached(font, c);
    }
    const X11Font::Glyph& LookupUncached(X11Font& font, char32_t c);
    XftFont* OpenFile(const char* file, int pixelSize);
    XftFont* FitCell(X11Callback<XftFont*(int)> open, int cell);
    XftFont* OpenMatched(const std::string& family, int pixelSize, bool bold, bool italic);
    XFontStruct* OpenCore(int pixelSize, bool bold, bool& isBold);
    // Each glyph at the pen the cached advances give (a synthetic bold twice).
    void DrawPlaced(XftDraw* draw, const XftColor& color, X11Font& font, int x, int baseline, std::u32string_view text);
    void DrawCore(XftDraw* draw, GC gc, const XftColor& color, X11Font& font, int x, int baseline,
                  std::u32string_view text);
    void ApplyRenderSettings(FcPattern* pattern);

    Display* display_; // not owned
    int screen_;
    int pixelsPerInch_;
    std::vector<Entry> entries_;
};

} // namespace vcl::platform::x11
