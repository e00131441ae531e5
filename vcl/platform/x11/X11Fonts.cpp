#include "X11Fonts.h"

#include "../Cp1252.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

namespace vcl::platform::x11 {

namespace {

bool SameName(const std::string& a, const char* b)
{
    size_t n = a.size();
    if (n != std::char_traits<char>::length(b))
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsClassicFace(const std::string& name)
{
    static const char* const faces[] = {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2",
                                        "System", ""};
    for (const char* face : faces)
        if (SameName(name, face))
            return true;
    return false;
}

bool IsArial(const std::string& name) { return SameName(name, "Arial") || SameName(name, "Liberation Sans"); }

// Liberation Sans by file: Arial's metrics without asking fontconfig's configuration.
const char* LiberationFile(bool bold, bool italic)
{
    if (bold && italic)
        return "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf";
    if (bold)
        return "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
    if (italic)
        return "/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf";
    return "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
}

// The strikes of the classic face in the files Windows loads for the screen's density (the
// fonts-wine files have these; a Windows install's also has larger ones, 24 and up), with each
// strike's internal leading: a negative font height is matched against cell minus leading.
struct Strike {
    int cell;
    int leading;
};
constexpr Strike kStrikes96[] = {{13, 2}, {16, 3}, {20, 4}}; // sserife.fon
constexpr Strike kStrikes120[] = {{16, 3}, {20, 4}};          // sseriff.fon

constexpr const char* kClassicFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// A length in font units at the face's size, rounded to whole pixels as GDI rounds its metrics.
int Scaled(FT_Face face, long units) { return static_cast<int>((FT_MulFix(units, face->size->metrics.y_scale) + 32) >> 6); }

// GDI's metrics of a scalable face: the line from the OS/2 table's Windows ascent and descent,
// underline and strike-out from the face's own positions, each rounded on its own. Xft rounds
// ascent and descent up, which makes Arial's lines a pixel or two taller than on Windows.
void ApplyWindowsMetrics(X11Font& font, FT_Face face)
{
    if (!face || !FT_IS_SCALABLE(face) || !face->size)
        return;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    long ascent = face->ascender, descent = -face->descender;
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    font.ascent = Scaled(face, ascent);
    font.descent = Scaled(face, descent);
    if (face->underline_thickness > 0) {
        font.lineThickness = std::max(1, Scaled(face, face->underline_thickness));
        font.underlinePosition = -(Scaled(face, face->underline_position) + font.lineThickness / 2);
    }
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        font.strikeThickness = std::max(1, Scaled(face, os2->yStrikeoutSize));
        font.strikePosition = Scaled(face, os2->yStrikeoutPosition) + font.strikeThickness / 2;
    }
}

// The byte a core font with a one-byte (ISO 8859-1) index draws for a character: Latin-1 as it
// is, the Windows code page's typographic marks as their plain forms, anything else '?'.
unsigned char CoreByte(char32_t c)
{
    if (c < 0x100)
        return static_cast<unsigned char>(c);
    switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2039: case 0x203A: return '\'';
    case 0x201C: case 0x201D: case 0x201E: return '"';
    case 0x2013: case 0x2014: case 0x2212: return '-';
    case 0x2022: return 0xB7;
    case 0x2026: return '.';
    default: return '?';
    }
}

XChar2b CoreChar2b(char32_t c)
{
    if (c > 0xFFFF)
        c = U'?';
    return XChar2b{static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c & 0xFF)};
}

} // namespace

ClassicStrike ClassicStrikeFor(int height, int pixelsPerInch)
{
    // Above 108 dpi Windows registers the 120-dpi file for the face, which has no 13 high strike.
    const Strike* first = pixelsPerInch > 108 ? std::begin(kStrikes120) : std::begin(kStrikes96);
    const Strike* last = pixelsPerInch > 108 ? std::end(kStrikes120) : std::end(kStrikes96);
    // The tallest strike that is no taller than asked for, else the shortest one.
    const Strike* best = nullptr;
    int bestDiff = 0;
    for (const Strike* s = first; s != last; ++s) {
        int diff = height >= 0 ? height - s->cell : -height - (s->cell - s->leading);
        if (!best || (bestDiff > 0 && diff >= 0 && diff < bestDiff) || (bestDiff < 0 && diff > bestDiff)) {
            best = s;
            bestDiff = diff;
        }
    }
    // A raster face is magnified only by whole factors, and only when the cell asked for is within
    // a quarter of the strike of the multiple (one pixel less for the first doubling).
    int cell = best->cell;
    int wantedCell = height == 0 ? cell : cell + bestDiff;
    int scale = std::max(1, (wantedCell + cell - 1) / cell);
    if (scale > 2 && scale * cell - wantedCell > cell / 4)
        --scale;
    else if (scale == 2 && scale * cell - wantedCell > cell / 4 - 1)
        --scale;
    return ClassicStrike{cell, scale};
}

X11Fonts::X11Fonts(Display* display, int screen, int pixelsPerInch)
    : display_(display), screen_(screen), pixelsPerInch_(pixelsPerInch)
{
}

X11Fonts::~X11Fonts()
{
    for (Entry& e : entries_) {
        if (e.font->xft)
            XftFontClose(display_, e.font->xft);
        if (e.font->core)
            XFreeFont(display_, e.font->core);
    }
}

void X11Fonts::ApplyRenderSettings(FcPattern* pattern)
{
    // The Xft resources (antialias, hinting, hintstyle, rgba, lcdfilter) of the user's desktop;
    // fontconfig's own configuration files are not read for a font opened by file.
    XftDefaultSubstitute(display_, screen_, pattern);
}

XftFont* X11Fonts::OpenFile(const char* file, int pixelSize)
{
    if (access(file, R_OK) != 0)
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddDouble(pattern, FC_DPI, pixelsPerInch_);
    // Characters are looked up in the face's own map (Lookup), never through Xft's set of them,
    // which Xft would otherwise build from the whole face on opening it.
    FcCharSet* unused = FcCharSetCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, unused);
    FcCharSetDestroy(unused);
    ApplyRenderSettings(pattern);
    XftFont* font = XftFontOpenPattern(display_, pattern); // takes the pattern when it succeeds
    if (!font)
        FcPatternDestroy(pattern);
    return font;
}

XftFont* X11Fonts::OpenMatched(const std::string& family, int pixelSize, bool bold, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    XftResult result;
    FcPattern* match = XftFontMatch(display_, screen_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    XftFont* font = XftFontOpenPattern(display_, match);
    if (!font)
        FcPatternDestroy(match);
    return font;
}

// The largest size whose line (ascent plus descent) still fits the cell.
XftFont* X11Fonts::FitCell(X11Callback<XftFont*(int)> open, int cell)
{
    int size = std::max(1, cell * 20 / 23);
    XftFont* font = open(size);
    while (font && size > 1 && font->ascent + font->descent > cell) {
        XftFontClose(display_, font);
        font = open(--size);
    }
    while (font) {
        XftFont* bigger = open(size + 1);
        if (!bigger || bigger->ascent + bigger->descent > cell) {
            if (bigger)
                XftFontClose(display_, bigger);
            break;
        }
        XftFontClose(display_, font);
        font = bigger;
        ++size;
    }
    return font;
}

// The server's own fonts: a sans serif of the size where the server has one (most have Helvetica
// from their scalable Type 1 fonts or the 75 and 100 dpi bitmaps), in Unicode where it is, then
// the fixed face at the size, then "fixed", which every server has built in. isBold tells
// whether a bold one was found.
XFontStruct* X11Fonts::OpenCore(int pixelSize, bool bold, bool& isBold)
{
    static const char* const families[] = {"-*-helvetica-%s-r-normal--%d-*-*-*-p-*-iso10646-1",
                                           "-*-helvetica-%s-r-normal--%d-*-*-*-p-*-iso8859-1",
                                           "-misc-fixed-%s-r-*--%d-*-*-*-*-*-iso10646-1"};
    for (const char* family : families)
        for (const char* weight : {"bold", "medium"}) {
            if (!bold && weight[0] == 'b')
                continue;
            char name[128];
            std::snprintf(name, sizeof name, family, weight, pixelSize);
            if (XFontStruct* core = XLoadQueryFont(display_, name)) {
                isBold = weight[0] == 'b';
                return core;
            }
        }
    isBold = false;
    return XLoadQueryFont(display_, "fixed");
}

X11Font* X11Fonts::Open(const FontSpec& description)
{
    auto font = std::make_unique<X11Font>();
    bool bold = (description.style & fsBold) != 0;
    bool italic = (description.style & fsItalic) != 0;
    font->bold = bold;
    font->underline = (description.style & fsUnderline) != 0;
    font->strikeOut = (description.style & fsStrikeOut) != 0;
    int wanted = WantedHeight(description);

    XftFont* xft = nullptr;
    bool classic = false; // the bitmap face: its strikes' own metrics are Windows'
    if (IsClassicFace(description.name)) {
        ClassicStrike strike = ClassicStrikeFor(wanted, pixelsPerInch_);
        if (strike.scale == 1) {
            // Xft picks a bitmap strike by its cell: ask for the cell itself.
            xft = OpenFile(kClassicFile, strike.cell);
            if (xft) {
                classic = true;
                font->syntheticBold = bold; // the face has no bold style
            }
        }
        // Xft does not magnify a bitmap strike, and the face may be missing: Liberation Sans at the
        // size whose line is the cell Windows gives.
        if (!xft)
            xft = FitCell([this, bold, italic](int px) { return OpenFile(LiberationFile(bold, italic), px); },
                          strike.cell * strike.scale);
    }
    if (!xft) {
        int size = wanted < 0 ? -wanted : 0;
        auto open = [this, &description, bold, italic](int px) -> XftFont* {
            if (IsArial(description.name) || IsClassicFace(description.name))
                if (XftFont* f = OpenFile(LiberationFile(bold, italic), px))
                    return f;
            return OpenMatched(description.name, px, bold, italic);
        };
        if (size > 0) {
            xft = open(size);
        } else {
            // A positive height is the whole cell.
            xft = FitCell(open, wanted);
        }
    }
    if (!xft)
        xft = OpenMatched("sans-serif", 12, false, false);
    font->xft = xft;
    if (xft) {
        font->ascent = xft->ascent;
        font->descent = xft->descent;
    } else {
        // A positive height is the cell; the character height is about four fifths of it.
        int pixels = std::max(6, wanted < 0 ? -wanted : wanted * 4 / 5);
        bool isBold = false;
        font->core = OpenCore(pixels, bold, isBold);
        if (font->core) {
            font->coreWide = font->core->min_byte1 != 0 || font->core->max_byte1 != 0;
            font->syntheticBold = bold && !isBold;
            font->ascent = font->core->ascent;
            font->descent = font->core->descent;
        }
    }
    font->height = font->ascent + font->descent;
    int em = std::max(1, font->height * 4 / 5);
    font->lineThickness = std::max(1, (em + 6) / 14 + (bold && !font->syntheticBold && em >= 14 ? 1 : 0));
    // The bitmap face underlines on the row just below the baseline, as Windows draws it.
    font->underlinePosition = classic ? 0 : std::max(1, (em + 5) / 10);
    font->strikeThickness = font->lineThickness;
    font->strikePosition = std::max(2, em * 26 / 100);
    if (xft && !classic) {
        if (FT_Face face = XftLockFace(xft)) {
            ApplyWindowsMetrics(*font, face);
            XftUnlockFace(xft);
        }
        font->height = font->ascent + font->descent;
    }
    font->latin.reset(new X11Font::Glyph[256]);
    std::fill(font->latin.get(), font->latin.get() + 256, X11Font::Glyph{X11Font::kUnknown, 0});
    X11Font* result = font.get();
    entries_.push_back(Entry{description, std::move(font)});
    return result;
}

int X11Fonts::WantedHeight(const FontSpec& description) const
{
    return description.height == 0 ? -8 * pixelsPerInch_ / 72 : description.height;
}

X11Font* X11Fonts::Find(const FontSpec& description)
{
    // A font's colour does not change the face.
    for (Entry& e : entries_) {
        const FontSpec& d = e.description;
        if (d.name == description.name && d.height == description.height && d.style == description.style)
            return e.font.get();
    }
    return nullptr;
}

X11Font& X11Fonts::Resolve(const FontSpec& description)
{
    X11Font* font = Find(description);
    return font ? *font : *Open(description);
}

int X11Fonts::Height(const FontSpec& description)
{
    if (X11Font* font = Find(description))
        return font->height;
    // A strike's line is its cell: Xft gives it as ascent plus descent.
    if (IsClassicFace(description.name)) {
        ClassicStrike strike = ClassicStrikeFor(WantedHeight(description), pixelsPerInch_);
        if (strike.scale == 1 && access(kClassicFile, R_OK) == 0)
            return strike.cell;
    }
    return Resolve(description).height;
}

const X11Font::Glyph& X11Fonts::LookupUncached(X11Font& font, char32_t c)
{
    if (c < 256 && font.latin[c].advance != X11Font::kUnknown)
        return font.latin[c];
    if (c >= 256) {
        auto it = font.others.find(c);
        if (it != font.others.end())
            return it->second;
    }
    X11Font::Glyph glyph{0, 0};
    if (font.xft && c != '\n' && c != '\r') {
        // The face's own character map, not Xft's (see OpenFile): 0, its missing glyph, for a
        // character the face lacks, as Xft gives.
        if (FT_Face face = XftLockFace(font.xft)) {
            glyph.index = static_cast<std::uint16_t>(FT_Get_Char_Index(face, c));
            XftUnlockFace(font.xft);
        }
        FT_UInt index = glyph.index;
        XGlyphInfo info;
        XftGlyphExtents(display_, font.xft, &index, 1, &info);
        glyph.advance = static_cast<std::uint16_t>(info.xOff + (font.syntheticBold ? 1 : 0));
    } else if (font.core && c != '\n' && c != '\r') {
        // From the font's metrics on the client, as the server advances (its default character
        // for one it lacks).
        int advance;
        if (font.coreWide) {
            XChar2b ch = CoreChar2b(c);
            advance = XTextWidth16(font.core, &ch, 1);
        } else {
            char ch = static_cast<char>(CoreByte(c));
            advance = XTextWidth(font.core, &ch, 1);
        }
        glyph.advance = static_cast<std::uint16_t>(advance + (font.syntheticBold ? 1 : 0));
    }
    if (c < 256)
        return font.latin[c] = glyph;
    return font.others.emplace(c, glyph).first->second;
}

int X11Fonts::Width(X11Font& font, std::u32string_view text)
{
    int width = 0;
    for (char32_t c : text)
        width += Advance(font, c);
    return width;
}

std::vector<std::u32string> X11Fonts::Wrap(X11Font& font, std::u32string_view text, int width)
{
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(start, end == std::u32string_view::npos ? text.npos : end - start);
        if (!paragraph.empty() && paragraph.back() == U'\r')
            paragraph.remove_suffix(1);
        std::u32string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t wordStart = i;
            while (i < paragraph.size() && paragraph[i] == U' ')
                ++i;
            size_t letters = i;
            while (i < paragraph.size() && paragraph[i] != U' ')
                ++i;
            std::u32string candidate = line;
            candidate += paragraph.substr(wordStart, i - wordStart);
            if (line.empty() || Width(font, candidate) <= width) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line = std::u32string(paragraph.substr(letters, i - letters));
            }
        }
        lines.push_back(std::move(line));
        if (end == std::u32string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

void X11Fonts::DrawCore(XftDraw* draw, GC gc, const XftColor& color, X11Font& font, int x, int baseline,
                        std::u32string_view text)
{
    // One item a character, each after the one before by its own advance: the server's own
    // advances, plus the pixel of a synthetic bold.
    const int extra = font.syntheticBold ? 1 : 0;
    std::vector<XChar2b> wide;
    std::vector<char> bytes;
    if (font.coreWide) {
        wide.reserve(text.size());
        for (char32_t c : text)
            wide.push_back(CoreChar2b(c));
    } else {
        bytes.reserve(text.size());
        for (char32_t c : text)
            bytes.push_back(static_cast<char>(CoreByte(c)));
    }
    Display* d = display_;
    Drawable target = XftDrawDrawable(draw);
    XSetFont(d, gc, font.core->fid);
    XSetForeground(d, gc, color.pixel);
    for (int pass = 0; pass <= extra; ++pass) {
        if (font.coreWide) {
            std::vector<XTextItem16> items(wide.size());
            for (std::size_t i = 0; i < wide.size(); ++i)
                items[i] = XTextItem16{&wide[i], 1, i ? extra : 0, None};
            XDrawText16(d, target, gc, x + pass, baseline, items.data(), static_cast<int>(items.size()));
        } else {
            std::vector<XTextItem> items(bytes.size());
            for (std::size_t i = 0; i < bytes.size(); ++i)
                items[i] = XTextItem{&bytes[i], 1, i ? extra : 0, None};
            XDrawText(d, target, gc, x + pass, baseline, items.data(), static_cast<int>(items.size()));
        }
    }
}

void X11Fonts::DrawPlaced(XftDraw* draw, const XftColor& color, X11Font& font, int x, int baseline,
                          std::u32string_view text)
{
    // One glyph list with the cached advances, so drawing always matches measuring.
    std::vector<XftGlyphFontSpec> glyphs;
    glyphs.reserve(text.size());
    int pen = x;
    for (char32_t c : text) {
        const X11Font::Glyph& glyph = Lookup(font, c);
        XftGlyphFontSpec g;
        g.font = font.xft;
        g.glyph = glyph.index;
        g.x = static_cast<short>(pen);
        g.y = static_cast<short>(baseline);
        glyphs.push_back(g);
        pen += glyph.advance;
    }
    XftDrawGlyphFontSpec(draw, &color, glyphs.data(), static_cast<int>(glyphs.size()));
    if (font.syntheticBold) {
        for (XftGlyphFontSpec& g : glyphs)
            ++g.x;
        XftDrawGlyphFontSpec(draw, &color, glyphs.data(), static_cast<int>(glyphs.size()));
    }
}

void X11Fonts::Draw(XftDraw* draw, GC gc, const XftColor& color, X11Font& font, int x, int y,
                    std::u32string_view text)
{
    if (!font.xft && !font.core)
        return;
    int baseline = y + font.ascent;
    int width = 0;
    if (!text.empty() && !font.xft) {
        DrawCore(draw, gc, color, font, x, baseline, text);
        width = Width(font, text);
    } else if (!text.empty()) {
        FT_UInt local[256];
        std::vector<FT_UInt> more;
        FT_UInt* glyphs = local;
        if (text.size() > std::size(local)) {
            more.resize(text.size());
            glyphs = more.data();
        }
        // Where every advance is the glyph's own in Xft (no bold's extra pixel, no line end's
        // zero), Xft places the glyphs itself, exactly where the cached advances would, for a
        // small part of the work of a list with a position for each.
        bool xftPlaces = !font.syntheticBold;
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            const X11Font::Glyph& glyph = Lookup(font, c);
            glyphs[i] = glyph.index;
            width += glyph.advance;
            xftPlaces = xftPlaces && c != U'\n' && c != U'\r';
        }
        if (xftPlaces)
            XftDrawGlyphs(draw, &color, font.xft, x, baseline, glyphs, static_cast<int>(text.size()));
        else
            DrawPlaced(draw, color, font, x, baseline, text);
    }
    if (font.underline && width > 0) {
        // Inside the line's own height, as Windows keeps it in the cell, so an opaque label's
        // colour lies under the whole underline.
        int under = std::min(baseline + font.underlinePosition, y + font.height - font.lineThickness);
        XftDrawRect(draw, &color, x, under, static_cast<unsigned>(width), static_cast<unsigned>(font.lineThickness));
    }
    if (font.strikeOut && width > 0)
        XftDrawRect(draw, &color, x, baseline - font.strikePosition, static_cast<unsigned>(width),
                    static_cast<unsigned>(font.strikeThickness));
}

TSize X11Fonts::Measure(const FontSpec& description, std::string_view cp1252)
{
    X11Font& font = Resolve(description);
    int width = 0;
    for (char ch : cp1252) {
        // Only 0x80..0x9F differ from their code points.
        auto byte = static_cast<unsigned char>(ch);
        width += Advance(font, byte < 0x80 || byte >= 0xA0 ? byte : Cp1252ToCodePoint(byte));
    }
    return TSize{width, font.height};
}

} // namespace vcl::platform::x11
