#include "FltkPaint.h"

#include <FL/fl_draw.H>

namespace vcl::platform::fltk {

void SetColor(TRGB color) { fl_color(color.r, color.g, color.b); }

void FillRect(int x, int y, int w, int h, TRGB color)
{
    if (w <= 0 || h <= 0)
        return;
    SetColor(color);
    fl_rectf(x, y, w, h);
}

void Frame3D(int& x, int& y, int& w, int& h, TRGB topLeft, TRGB bottomRight, int depth)
{
    for (; depth > 0 && w > 0 && h > 0; --depth) {
        int r = x + w - 1;
        int b = y + h - 1;
        // The corners where the colours meet belong to the bottom-right colour, as in the
        // classic toolkit's polylines.
        SetColor(topLeft);
        if (r > x)
            fl_xyline(x, y, r - 1);
        if (b > y)
            fl_yxline(x, y, b - 1);
        SetColor(bottomRight);
        fl_yxline(r, y, b);
        fl_xyline(x, b, r);
        ++x;
        ++y;
        w -= 2;
        h -= 2;
    }
}

} // namespace vcl::platform::fltk
