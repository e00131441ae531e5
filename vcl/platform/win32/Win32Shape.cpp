/*
 * Joins the parent's windowless list through Attach and draws one figure straight into the
 * parent's DC when Win32Peer::Paint reaches it.
 */
#include "Win32Shape.h"

#include "Win32Paint.h"
#include "Win32Platform.h"

#include <algorithm>

namespace vcl::platform::win32 {

Win32Shape::Win32Shape(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink)
    : Win32Peer(platform, state, parent, sink)
{
    Attach();
}

void Win32Shape::PaintWindowless(HDC dc)
{
    const TRect& b = state_.bounds;
    int left = b.Left, top = b.Top, w = b.Width(), h = b.Height();
    // These three keep equal sides, centred in the bounds: 60 by 40 gives a side of 40, moved 10
    // to the right and 0 down.
    if (state_.shape == stSquare || state_.shape == stRoundSquare || state_.shape == stCircle) {
        int side = std::min(w, h);
        left += (w - side) / 2;
        top += (h - side) / 2;
        w = h = side;
    }
    // A negative width counts as no pen, which also selects the stock pen and the extra pixel
    // below.
    int pen = std::max(0, state_.penWidth);
    // An inside-frame pen keeps the outline within the bounds; without a pen GDI leaves the
    // right and bottom edge unfilled, so the figure grows by one.
    HPEN outline = pen > 0 ? CreatePen(PS_INSIDEFRAME, pen, Resolve(platform_, state_.penColor))
                           : static_cast<HPEN>(GetStockObject(NULL_PEN));
    HBRUSH fill = CreateSolidBrush(Resolve(platform_, state_.brushColor));
    HGDIOBJ oldPen = SelectObject(dc, outline);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    int extra = pen > 0 ? 0 : 1;
    int right = left + w + extra, bottom = top + h + extra;
    switch (state_.shape) {
    case stRoundRect:
    case stRoundSquare: {
        // The full width and height of the corner's ellipse, not its radius: a 60 by 40 figure
        // gets 10, so the corners curve over 5 pixels.
        int corner = std::min(w, h) / 4;
        RoundRect(dc, left, top, right, bottom, corner, corner);
        break;
    }
    case stEllipse:
    case stCircle: Ellipse(dc, left, top, right, bottom); break;
    default: Rectangle(dc, left, top, right, bottom); break;
    }
    // Both old objects are selected back first, because GDI objects must not be deleted while in
    // use. The stock pen was not created here and is left alone.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(fill);
    if (pen > 0)
        DeleteObject(outline);
}

} // namespace vcl::platform::win32
