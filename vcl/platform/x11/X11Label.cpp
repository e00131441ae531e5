/*
 * Paints a label: the background first unless it is transparent, then the text, shifted by the
 * room its measured width leaves over.
 */
#include "X11Label.h"

#include "X11Canvas.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

void X11Label::Paint(X11Canvas& c, const TRect& area)
{
    if (!state_.transparent)
        c.FillRect(area, platform_.RGB(state_.color));
    X11Font& font = platform_.Fonts().Resolve(state_.font);
    int left = area.Left;
    if (state_.alignment != taLeftJustify) {
        int tw = platform_.Fonts().Measure(state_.font, state_.text).cx;
        // In an area 100 wide, a text of 40 starts at 30 when centred and at 60 when
        // right-aligned.
        left += state_.alignment == taCenter ? (area.Width() - tw) / 2 : area.Width() - tw;
    }
    c.TextCp1252(font, left, area.Top, state_.text, platform_.RGB(state_.font.color));
}

} // namespace vcl::platform::x11
