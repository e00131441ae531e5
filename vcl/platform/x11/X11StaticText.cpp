/*
 * Paints from the outside in: the background, the border, the bevel, and then the wrapped caption
 * in what the frames leave of the rectangle. The rectangle r is handed from frame to frame and
 * ends up as the text's bounds.
 */
#include "X11StaticText.h"

#include "../Cp1252.h"
#include "X11Canvas.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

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
        // The second ring has the background's colour, so it shows only as a gap between the bevel
        // and the text.
        c.Frame3D(r, dark, dark, 1);
        c.Frame3D(r, face, face, 1);
    } else if (state_.bevelKind != bkNone) {
        // Etched: a lowered outer edge round a raised inner one.
        c.Frame3D(r, dark, light, 1);
        c.Frame3D(r, light, dark, 1);
    }
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // The earlier clip is kept and put back at the end; nothing may return in between.
    TRect before = c.ClipTo(r);
    X11Fonts& fonts = platform_.Fonts();
    X11Font& font = fonts.Resolve(state_.font);
    TRGB ink = platform_.RGB(state_.font.color);
    int top = r.Top;
    for (const std::u32string& line : fonts.Wrap(font, Cp1252ToUtf32(state_.text), r.Width())) {
        int lineWidth = fonts.Width(font, line);
        int left = state_.alignment == taCenter ? r.Left + (r.Width() - lineWidth) / 2
                   : state_.alignment == taRightJustify ? r.Right - lineWidth : r.Left;
        c.Text(font, left, top, line, ink);
        top += font.height;
        // Tested after drawing, so a last line that fits only in part is still drawn, cut by the
        // clip.
        if (top >= r.Bottom)
            break;
    }
    c.SetClip(before);
}

} // namespace vcl::platform::x11
