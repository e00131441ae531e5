#pragma once
// Drawing helpers shared by the peers that paint themselves.
#include "../Platform.h"
#include "Win32Api.h"

#include <string>
#include <string_view>

namespace vcl::platform::win32 {

inline COLORREF ToColorRef(TRGB c) { return RGB(c.r, c.g, c.b); }
COLORREF Resolve(Platform& platform, TColor color);
void FillSolid(HDC dc, const RECT& r, COLORREF color);
// A bevel of `width` pixels along the inside of r; r shrinks by it.
void Frame3D(HDC dc, RECT& r, COLORREF topLeft, COLORREF bottomRight, int width);
// The program's Windows-1252 text as the wide functions take it.
WString Wide(std::string_view cp1252);

} // namespace vcl::platform::win32
