#pragma once
// Drawing helpers shared by the peers, in the classic toolkit's terms.
#include "../PlatformTypes.h"

namespace vcl::platform::fltk {

void SetColor(TRGB color);
void FillRect(int x, int y, int w, int h, TRGB color);
// The classic Frame3D: the top and left edges in one colour, the bottom and right edges in the
// other, `depth` pixels deep; shrinks the rectangle by what it drew.
void Frame3D(int& x, int& y, int& w, int& h, TRGB topLeft, TRGB bottomRight, int depth);

} // namespace vcl::platform::fltk
