/*
 * Paints a shape in two steps, the brush's fill and then the pen's outline over it, either of
 * which is left out when its colour is clNone. Rounded and elliptic shapes are drawn with Xlib
 * calls on the canvas's target, so their rows need the canvas's shift added; rectangles go through
 * the canvas's own methods in unshifted coordinates.
 */
#include "X11Shape.h"

#include "X11Canvas.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

void X11Shape::Paint(X11Canvas& c, const TRect& area)
{
    TRect r = area;
    TShapeType shape = state_.shape;
    if (shape == stSquare || shape == stRoundSquare || shape == stCircle) {
        // The largest centred square: an area 100 wide and 60 high gives a side of 60, starting 20
        // pixels in from the left.
        int side = std::min(r.Width(), r.Height());
        r = Bounds(r.Left + (r.Width() - side) / 2, r.Top + (r.Height() - side) / 2, side, side);
    }
    // Must come before the casts below, where a negative size would turn into a huge unsigned one.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    TRGB brush = platform_.RGB(state_.brushColor);
    TRGB pen = platform_.RGB(state_.penColor);
    // A pen of width 0 still draws one pixel, as a cosmetic pen does.
    int penWidth = std::max(1, state_.penWidth);
    // Tested on the control's colour, not on the RGB value it was resolved to, since clNone is not
    // a colour to draw with.
    bool outline = state_.penColor != clNone;
    bool fill = state_.brushColor != clNone;
    Display* d = c.XDisplay();
    auto w = static_cast<unsigned>(r.Width()), h = static_cast<unsigned>(r.Height());
    // The curves are drawn on the target itself, in its rows.
    const TRect t{r.Left, r.Top + c.Shift(), r.Right, r.Bottom + c.Shift()};
    switch (shape) {
    case stEllipse:
    case stCircle:
        if (fill) {
            XSetForeground(d, c.Gc(), platform_.Server().Pixel(brush));
            // Xlib counts angles in 64ths of a degree, anticlockwise from three o'clock.
            XFillArc(d, c.Target(), c.Gc(), t.Left, t.Top, w, h, 0, 360 * 64);
        }
        if (outline) {
            XSetForeground(d, c.Gc(), platform_.Server().Pixel(pen));
            XSetLineAttributes(d, c.Gc(), static_cast<unsigned>(penWidth), LineSolid, CapButt, JoinMiter);
            // The path is inset by half the pen so that the stroke stays inside the rectangle.
            // With a width of 10 and a pen of 3 the path runs from column 1 to 8 and the stroke
            // covers 0 to 9.
            XDrawArc(d, c.Target(), c.Gc(), t.Left + penWidth / 2, t.Top + penWidth / 2, w - penWidth, h - penWidth,
                     0, 360 * 64);
            // Puts the thin line back in the shared GC: the rounded outline below draws one-pixel
            // lines and does not set a width itself.
            XSetLineAttributes(d, c.Gc(), 0, LineSolid, CapButt, JoinMiter);
        }
        break;
    case stRoundRect:
    case stRoundSquare: {
        // The corners are quarter ellipses a quarter of the shorter side across.
        int e = std::max(2, std::min(t.Width(), t.Height()) / 4);
        auto ue = static_cast<unsigned>(e);
        if (fill) {
            XSetForeground(d, c.Gc(), platform_.Server().Pixel(brush));
            // Two crossing bars cover all but the corners, which the quarter discs fill. For 80 by
            // 40, e is 10, the bars are 70 by 40 and 80 by 30, and each corner left over is 5 by
            // 5.
            XFillRectangle(d, c.Target(), c.Gc(), t.Left + e / 2, t.Top, w - ue, h);
            XFillRectangle(d, c.Target(), c.Gc(), t.Left, t.Top + e / 2, w, h - ue);
            XFillArc(d, c.Target(), c.Gc(), t.Left, t.Top, ue, ue, 90 * 64, 90 * 64);
            XFillArc(d, c.Target(), c.Gc(), t.Right - e, t.Top, ue, ue, 0, 90 * 64);
            XFillArc(d, c.Target(), c.Gc(), t.Left, t.Bottom - e, ue, ue, 180 * 64, 90 * 64);
            XFillArc(d, c.Target(), c.Gc(), t.Right - e, t.Bottom - e, ue, ue, 270 * 64, 90 * 64);
        }
        if (outline) {
            XSetForeground(d, c.Gc(), platform_.Server().Pixel(pen));
            // A thick pen is drawn as one-pixel rings, each a pixel further in. The second
            // condition stops them at the middle, so w0 and h0 stay at least 1: a shape 40 high
            // takes at most 20 rings.
            for (int i = 0; i < penWidth && 2 * i < std::min(t.Width(), t.Height()); ++i) {
                int x0 = t.Left + i, y0 = t.Top + i, w0 = t.Width() - 2 * i, h0 = t.Height() - 2 * i;
                // The corner shrinks by two pixels a ring, which keeps the rings' curves round the
                // same centre until the floor of 2 is reached.
                int e0 = std::max(2, e - 2 * i);
                auto ue0 = static_cast<unsigned>(e0);
                XDrawLine(d, c.Target(), c.Gc(), x0 + e0 / 2, y0, x0 + w0 - 1 - e0 / 2, y0);
                XDrawLine(d, c.Target(), c.Gc(), x0 + e0 / 2, y0 + h0 - 1, x0 + w0 - 1 - e0 / 2, y0 + h0 - 1);
                XDrawLine(d, c.Target(), c.Gc(), x0, y0 + e0 / 2, x0, y0 + h0 - 1 - e0 / 2);
                XDrawLine(d, c.Target(), c.Gc(), x0 + w0 - 1, y0 + e0 / 2, x0 + w0 - 1, y0 + h0 - 1 - e0 / 2);
                XDrawArc(d, c.Target(), c.Gc(), x0, y0, ue0, ue0, 90 * 64, 90 * 64);
                // The extra 1 is there because an arc of width e0 touches e0 + 1 columns; this way
                // its last one is x0 + w0 - 1, in line with the right edge.
                XDrawArc(d, c.Target(), c.Gc(), x0 + w0 - e0 - 1, y0, ue0, ue0, 0, 90 * 64);
                XDrawArc(d, c.Target(), c.Gc(), x0, y0 + h0 - e0 - 1, ue0, ue0, 180 * 64, 90 * 64);
                XDrawArc(d, c.Target(), c.Gc(), x0 + w0 - e0 - 1, y0 + h0 - e0 - 1, ue0, ue0, 270 * 64, 90 * 64);
            }
        }
        break;
    }
    default:
        if (fill)
            c.FillRect(r, brush);
        if (outline)
            c.Frame3D(r, pen, pen, penWidth);
        break;
    }
}

} // namespace vcl::platform::x11
