/*
 * Small drawing and conversion helpers: colours are resolved to COLORREF by the caller, and solid
 * areas and bevels are both filled through FillSolid.
 */
#include "Win32Paint.h"

#include "../Cp1252.h"

#include <algorithm>

namespace vcl::platform::win32 {

COLORREF Resolve(Platform& platform, TColor color) { return ToColorRef(ColorToRGB(platform, color)); }

void FillSolid(HDC dc, const RECT& r, COLORREF color)
{
    // ExtTextOut with ETO_OPAQUE fills with the background colour without making a brush.
    COLORREF before = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, before);
}

void Frame3D(HDC dc, RECT& r, COLORREF topLeft, COLORREF bottomRight, int width)
{
    // Each turn draws one ring and moves r in by a pixel, stopping once a side is down to one:
    // 0,0,10,10 with width 2 ends as 2,2,8,8. The top right and bottom left corners take the
    // bottomRight colour.
    for (int i = 0; i < width && r.right - r.left > 1 && r.bottom - r.top > 1; ++i) {
        FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
        FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
        FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        InflateRect(&r, -1, -1);
    }
}

WString Wide(std::string_view cp1252) { return Cp1252ToUtf16(cp1252); }

} // namespace vcl::platform::win32
