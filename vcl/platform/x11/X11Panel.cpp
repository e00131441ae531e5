/*
 * Paints a panel from the outside in: the face, then the bevels, each taking its width off r, then
 * the caption in what is left. It reads everything from state_ and changes nothing.
 */
#include "X11Panel.h"

#include "X11Canvas.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

void X11Panel::Paint(X11Canvas& c, const TRect& area)
{
    TRGB face = platform_.RGB(state_.color);
    c.FillRect(area, face);
    TRect r = area;
    TRGB light = platform_.SystemColor(clBtnHighlight);
    TRGB dark = platform_.SystemColor(clBtnShadow);
    // Outer before inner, as r shrinks with each frame. A cut that matches none of the three takes
    // no space.
    for (TBevelCut cut : {state_.bevelOuter, state_.bevelInner}) {
        if (cut == bvRaised)
            c.Frame3D(r, light, dark, state_.bevelWidth);
        else if (cut == bvLowered)
            c.Frame3D(r, dark, light, state_.bevelWidth);
        else if (cut == bvSpace)
            c.Frame3D(r, face, face, state_.bevelWidth);
    }
    if (state_.text.empty())
        return;
    X11Font& font = platform_.Fonts().Resolve(state_.font);
    int tw = platform_.Fonts().Measure(state_.font, state_.text).cx;
    int tx = state_.alignment == taCenter ? r.Left + (r.Width() - tw) / 2
             : state_.alignment == taRightJustify ? r.Right - tw : r.Left;
    // A caption wider than r starts left of it when centred or right-aligned; the clip keeps it
    // off the bevels.
    TRect before = c.ClipTo(r);
    c.TextCp1252(font, tx, r.Top + (r.Height() - font.height) / 2, state_.text, platform_.RGB(state_.font.color));
    c.SetClip(before);
}

} // namespace vcl::platform::x11
