/*
 * Paints one figure from the brush, pen and shape kind in the peer's state. Nothing is cached
 * between repaints, so draw() works everything out again from the current bounds and state. The
 * fill goes down first and the outline over it, and either is left out when its colour is clNone.
 */
#include "FltkShape.h"

#include "FltkPaint.h"
#include "FltkPlatform.h"

#include <FL/fl_draw.H>

#include <algorithm>

namespace vcl::platform::fltk {

FltkShape::FltkShape(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink)
    : Fl_Widget(0, 0, 0, 0), FltkPeer(platform, state, parent, sink, *this)
{
    box(FL_NO_BOX);
    Attach();
}

void FltkShape::draw()
{
    int X = x(), Y = y(), W = w(), H = h();
    TShapeType shape = state_.shape;
    // The equal-sided kinds use the shorter side and are centred: 50 by 30 gives a side of 30,
    // moved 10 to the right.
    if (shape == stSquare || shape == stRoundSquare || shape == stCircle) {
        int side = std::min(W, H);
        X += (W - side) / 2;
        Y += (H - side) / 2;
        W = H = side;
    }
    if (W <= 0 || H <= 0)
        return;
    TRGB brush = ColorToRGB(platform_, state_.brushColor);
    TRGB pen = ColorToRGB(platform_, state_.penColor);
    // A pen of width 0 still draws one pixel, as a cosmetic pen does.
    int penWidth = std::max(1, state_.penWidth);
    bool outline = state_.penColor != clNone;
    bool fill = state_.brushColor != clNone;

    switch (shape) {
    case stEllipse:
    case stCircle:
        if (fill) {
            SetColor(brush);
            fl_pie(X, Y, W, H, 0, 360);
        }
        if (outline) {
            SetColor(pen);
            fl_line_style(FL_SOLID, penWidth);
            // A wide line straddles its path, so the arc is drawn in by half the pen: width 4 in a
            // 40 pixel box gives an arc 36 across, starting 2 in.
            fl_arc(X + penWidth / 2, Y + penWidth / 2, W - penWidth, H - penWidth, 0, 360);
            // The line style outlasts this call, so the default is put back for whatever is drawn
            // next.
            fl_line_style(0);
        }
        break;
    case stRoundRect:
    case stRoundSquare: {
        // The corners are quarter ellipses a quarter of the shorter side across.
        int d = std::max(2, std::min(W, H) / 4);
        if (fill) {
            SetColor(brush);
            // Two crossing bars cover everything but the corners, which the four pies round off.
            fl_rectf(X + d / 2, Y, W - d, H);
            fl_rectf(X, Y + d / 2, W, H - d);
            fl_pie(X, Y, d, d, 90, 180);
            fl_pie(X + W - d, Y, d, d, 0, 90);
            fl_pie(X, Y + H - d, d, d, 180, 270);
            fl_pie(X + W - d, Y + H - d, d, d, 270, 360);
        }
        if (outline) {
            SetColor(pen);
            // One ring for each pixel of pen, each 1 further in; the second condition stops a
            // thick pen at the middle.
            for (int i = 0; i < penWidth && 2 * i < std::min(W, H); ++i) {
                int x0 = X + i, y0 = Y + i, w0 = W - 2 * i, h0 = H - 2 * i, d0 = std::max(2, d - 2 * i);
                fl_xyline(x0 + d0 / 2, y0, x0 + w0 - 1 - d0 / 2);
                fl_xyline(x0 + d0 / 2, y0 + h0 - 1, x0 + w0 - 1 - d0 / 2);
                fl_yxline(x0, y0 + d0 / 2, y0 + h0 - 1 - d0 / 2);
                fl_yxline(x0 + w0 - 1, y0 + d0 / 2, y0 + h0 - 1 - d0 / 2);
                fl_arc(x0, y0, d0, d0, 90, 180);
                fl_arc(x0 + w0 - d0, y0, d0, d0, 0, 90);
                fl_arc(x0, y0 + h0 - d0, d0, d0, 180, 270);
                fl_arc(x0 + w0 - d0, y0 + h0 - d0, d0, d0, 270, 360);
            }
        }
        break;
    }
    default:
        if (fill)
            FillRect(X, Y, W, H, brush);
        if (outline)
            Frame3D(X, Y, W, H, pen, pen, penWidth);
        break;
    }
}

} // namespace vcl::platform::fltk
