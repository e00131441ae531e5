#include "X11StaticText.h"

#include "../Cp1252.h"
#include "X11Canvas.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

namespace {

// Lines no wider than width, broken at blanks; a word wider than the width stands alone.
std::vector<std::u32string> Wrap(X11Fonts& fonts, X11Font& font, const std::u32string& text, int width)
{
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == U'\r')
            paragraph.pop_back();
        std::u32string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t wordStart = i;
            while (i < paragraph.size() && paragraph[i] == U' ')
                ++i;
            size_t letters = i;
            while (i < paragraph.size() && paragraph[i] != U' ')
                ++i;
            std::u32string candidate = line + paragraph.substr(wordStart, i - wordStart);
            if (line.empty() || fonts.Width(font, candidate) <= width) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line = paragraph.substr(letters, i - letters);
            }
        }
        lines.push_back(std::move(line));
        if (end == std::u32string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace

void X11StaticText::Paint(X11Canvas& c, const TRect& area)
{
    TRGB face = platform_.RGB(state_.color);
    c.FillRect(area, face);
    TRect r = area;
    TRGB light = platform_.SystemColor(clBtnHighlight);
    TRGB dark = platform_.SystemColor(clBtnShadow);
    if (state_.staticBorder == sbsSingle) {
        TRGB frame = platform_.SystemColor(clWindowFrame);
        c.Frame3D(r, frame, frame, 1);
    } else if (state_.staticBorder == sbsSunken) {
        c.Frame3D(r, dark, light, 1);
    }
    if (state_.bevelKind == bkFlat) {
        c.Frame3D(r, dark, dark, 1);
        c.Frame3D(r, face, face, 1);
    } else if (state_.bevelKind != bkNone) {
        // Etched: a lowered outer edge round a raised inner one.
        c.Frame3D(r, dark, light, 1);
        c.Frame3D(r, light, dark, 1);
    }
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    TRect before = c.ClipTo(r);
    X11Fonts& fonts = platform_.Fonts();
    X11Font& font = fonts.Resolve(state_.font);
    std::u32string text;
    for (char ch : state_.text)
        text.push_back(Cp1252ToCodePoint(static_cast<unsigned char>(ch)));
    TRGB ink = platform_.RGB(state_.font.color);
    int top = r.Top;
    for (const std::u32string& line : Wrap(fonts, font, text, r.Width())) {
        int lineWidth = fonts.Width(font, line);
        int left = state_.alignment == taCenter ? r.Left + (r.Width() - lineWidth) / 2
                   : state_.alignment == taRightJustify ? r.Right - lineWidth : r.Left;
        c.Text(font, left, top, line, ink);
        top += font.height;
        if (top >= r.Bottom)
            break;
    }
    c.SetClip(before);
}

} // namespace vcl::platform::x11
