#pragma once
// How much room an article's title has as its link in the reader window: the links are one
// line each, in two columns (articles 1-5 at 24 pixels from the left, 6-10 at 520), drawn in
// bold 17-pixel "MS Sans Serif", which Linux shows as DejaVu Sans Bold.
#include "Diagnostics.h"

#include <string>
#include <string_view>

namespace titlec {

class LinkWidth {
public:
    // The narrowest screen the links are checked against.
    static constexpr int ScreenWidth = 1280;
    // Window coordinates are 16-bit on X11 and GDI, and the reader clamps sizes to this: text
    // estimated wider cannot be drawn at all.
    static constexpr int MaxDrawable = 32767;

    // The width of windows1252 in the links' font, in pixels. Each character is given the
    // advance of DejaVu Sans Bold at 17 pixels, the wider of the two faces the links are drawn
    // in, so the estimate is on the generous side.
    static long long Estimate(std::string_view windows1252);

    // Warns when article n's title does not show whole on a screen ScreenWidth pixels wide; an
    // error when it is too wide to draw at all.
    static void Check(const std::string& title, int article, const std::string& file,
                      Diagnostics& diagnostics);
};

} // namespace titlec
