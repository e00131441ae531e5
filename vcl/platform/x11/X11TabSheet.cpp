/*
 * Fills the page's rectangle with its colour, resolved anew at each paint, as background for its
 * controls.
 */
#include "X11TabSheet.h"

#include "X11Canvas.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

void X11TabSheet::Paint(X11Canvas& c, const TRect& area) { c.FillRect(area, platform_.RGB(state_.color)); }

} // namespace vcl::platform::x11
