#include "FltkFonts.h"

#include "../Cp1252.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vcl::platform::fltk {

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

// The Windows dialog faces are bitmap fonts that no Linux desktop has; a sans face with Arial's
// metrics keeps captions close to their designed widths.
bool IsWindowsUiFace(const std::string& name)
{
    static const char* const faces[] = {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg",
                                        "MS Shell Dlg 2", "System"};
    for (const char* face : faces)
        if (SameName(name, face))
            return true;
    return false;
}

// FLTK's Xft names: a first character for the style, then families separated by commas. FLTK
// strips a style character from every later family too, so each later one starts with a blank.
std::string XftName(std::string family, bool bold, bool italic)
{
    family.erase(std::remove(family.begin(), family.end(), ','), family.end());
    size_t first = family.find_first_not_of(' ');
    size_t last = family.find_last_not_of(' ');
    family = first == std::string::npos ? std::string() : family.substr(first, last - first + 1);
    std::string name(1, bold && italic ? 'P' : bold ? 'B' : italic ? 'I' : ' ');
    if (family.empty() || IsWindowsUiFace(family))
        name += "Liberation Sans, DejaVu Sans";
    else
        name += family;
    // fontconfig falls back by itself too; naming the generic family makes the fallback a sans
    // face whatever the local configuration prefers.
    name += ", sans-serif";
    return name;
}

} // namespace

Fl_Font FltkFonts::Face(const std::string& name, bool bold, bool italic)
{
    auto key = std::make_tuple(name, bold, italic);
    auto it = faces_.find(key);
    if (it != faces_.end())
        return it->second;
    names_.push_back(XftName(name, bold, italic));
    auto face = static_cast<Fl_Font>(next_++);
    Fl::set_font(face, names_.back().c_str());
    faces_.emplace(key, face);
    return face;
}

int FltkFonts::SizeFor(Fl_Font face, int height)
{
    if (height < 0)
        return -height;
    if (height == 0)
        return 12;
    // A positive height is the whole cell, ascent plus descent: find the size whose cell fits.
    auto key = std::make_pair(face, height);
    auto it = cellSizes_.find(key);
    if (it != cellSizes_.end())
        return it->second;
    auto cellAt = [face](int size) {
        fl_font(face, size);
        return fl_height();
    };
    int size = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * height /
                                                        std::max(1, cellAt(height)))));
    // Hinted metrics round, so settle on the largest size whose cell still fits.
    while (size > 1 && cellAt(size) > height)
        --size;
    while (cellAt(size + 1) <= height)
        ++size;
    cellSizes_.emplace(key, size);
    return size;
}

FltkFont FltkFonts::Resolve(const FontSpec& wanted)
{
    fl_open_display();
    FltkFont font;
    font.face = Face(wanted.name, (wanted.style & fsBold) != 0, (wanted.style & fsItalic) != 0);
    font.size = SizeFor(font.face, wanted.height);
    font.bold = (wanted.style & fsBold) != 0;
    font.underline = (wanted.style & fsUnderline) != 0;
    font.strike = (wanted.style & fsStrikeOut) != 0;
    return font;
}

void FltkFonts::Select(const FltkFont& font) { fl_font(font.face, font.size); }

int FltkFonts::Width(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    return static_cast<int>(std::ceil(fl_width(utf8.data(), static_cast<int>(utf8.size()))));
}

int FltkFonts::LineHeight() { return fl_height(); }

void FltkFonts::DrawLine(const FltkFont& font, std::string_view utf8, int x, int y)
{
    Select(font);
    int baseline = y + fl_height() - fl_descent();
    if (!utf8.empty())
        fl_draw(utf8.data(), static_cast<int>(utf8.size()), x, baseline);
    if (!font.underline && !font.strike)
        return;
    // Positions and thicknesses of Arial's own underline and strike-out, as fractions of the size.
    int width = Width(utf8);
    int thickness = std::max(1, static_cast<int>(std::lround(font.size * (font.bold ? 0.10 : 0.073))));
    if (font.underline) {
        // Inside the line's own height, as Windows keeps it in the cell, so an opaque label's
        // colour lies under the whole underline.
        int under = baseline + std::max(1, static_cast<int>(std::lround(font.size * 0.106)));
        fl_rectf(x, std::min(under, y + fl_height() - thickness), width, thickness);
    }
    if (font.strike)
        fl_rectf(x, baseline - static_cast<int>(std::lround(font.size * 0.26)), width, thickness);
}

std::vector<std::string> FltkFonts::Wrap(std::string_view utf8, int width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        std::string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t wordStart = i;
            while (i < paragraph.size() && paragraph[i] == ' ')
                ++i;
            size_t letters = i;
            while (i < paragraph.size() && paragraph[i] != ' ')
                ++i;
            std::string candidate = line;
            candidate.append(paragraph.substr(wordStart, i - wordStart));
            if (line.empty() || Width(candidate) <= width) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line = std::string(paragraph.substr(letters, i - letters));
            }
        }
        lines.push_back(std::move(line));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

TSize FltkFonts::Measure(const FontSpec& wanted, std::string_view cp1252)
{
    FltkFont font = Resolve(wanted);
    Select(font);
    std::string utf8 = Cp1252ToUtf8(cp1252);
    return TSize{Width(utf8), LineHeight()};
}

} // namespace vcl::platform::fltk
