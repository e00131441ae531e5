#include "X11PageControl.h"

#include "X11Canvas.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

void X11PageControl::Paint(X11Canvas& c, const TRect& area)
{
    // The layer keeps the pages four pixels inside: a raised two-pixel edge, then the face.
    c.FillRect(area, platform_.RGB(state_.color));
    TRect r = area;
    c.Frame3D(r, platform_.SystemColor(clBtnHighlight), platform_.SystemColor(clSystemColor | 21), 1);
    c.Frame3D(r, platform_.SystemColor(clSystemColor | 22), platform_.SystemColor(clBtnShadow), 1);
}

} // namespace vcl::platform::x11
