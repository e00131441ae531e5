/*
 * Draws rectangles, lines and text into an X drawable, limited by a region made from the clip, the
 * damage and the covered rectangles. The setters store their part and call ApplyClip, which
 * rebuilds the region and gives it to both the GC and the XftDraw, so that core drawing and Xft
 * text are cut alike. Callers work in canvas rows; the shift is added only on the way to the
 * drawable. Meets reads the region ApplyClip built, so a clip has to be set before it is asked.
 */
#include "X11Canvas.h"

#include "../Cp1252.h"
#include "X11Damage.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace vcl::platform::x11 {

X11Canvas::X11Canvas(X11Platform& platform, Drawable drawable, GC gc, XftDraw* draw)
    : platform_(platform), drawable_(drawable), gc_(gc), draw_(draw)
{
}

X11Canvas::~X11Canvas()
{
    if (region_)
        XDestroyRegion(region_);
}

Display* X11Canvas::XDisplay() const { return platform_.Server().XDisplay(); }

TRect X11Canvas::ClipTo(const TRect& r)
{
    TRect before = clip_;
    TRect next{std::max(clip_.Left, r.Left), std::max(clip_.Top, r.Top), std::min(clip_.Right, r.Right),
               std::min(clip_.Bottom, r.Bottom)};
    // Rectangles that do not meet give crossed edges, which are pulled together into an empty
    // clip: a clip from 0 to 10 and an r from 20 to 30 give Left 20 and Right 10, and Right
    // becomes 20.
    if (next.Right < next.Left)
        next.Right = next.Left;
    if (next.Bottom < next.Top)
        next.Bottom = next.Top;
    SetClip(next);
    return before;
}

void X11Canvas::SetClip(const TRect& r)
{
    clip_ = r;
    ApplyClip();
}

void X11Canvas::SetShift(int rows)
{
    if (rows == shift_)
        return;
    shift_ = rows;
    ApplyClip();
}

void X11Canvas::SetDamage(std::vector<TRect> damage)
{
    damage_ = std::move(damage);
    // Stays set from here on, so that an empty damage list means nothing is painted, while a
    // canvas never given one paints its whole clip.
    damageSet_ = true;
    ApplyClip();
}

void X11Canvas::SetCovered(std::vector<TRect> covered)
{
    covered_ = std::move(covered);
    ApplyClip();
}

void X11Canvas::ApplyClip()
{
    if (region_)
        XDestroyRegion(region_);
    region_ = XCreateRegion();
    // XRectangle has 16-bit fields, so coordinates must fit a short. A negative extent becomes 0
    // here, since as an unsigned value it would wrap to a huge one.
    auto toX = [](const TRect& r) {
        return XRectangle{static_cast<short>(r.Left), static_cast<short>(r.Top),
                          static_cast<unsigned short>(std::max(0, r.Width())),
                          static_cast<unsigned short>(std::max(0, r.Height()))};
    };
    if (!damageSet_) {
        XRectangle x = toX(clip_);
        XUnionRectWithRegion(&x, region_, region_);
    } else {
        for (const TRect& d : damage_) {
            XRectangle x = toX(Intersection(d, clip_));
            if (x.width > 0 && x.height > 0)
                XUnionRectWithRegion(&x, region_, region_);
        }
    }
    if (!covered_.empty()) {
        // The covered rectangles are joined first, so they may overlap one another and one
        // subtraction removes them all.
        Region covered = XCreateRegion();
        for (const TRect& c : covered_) {
            XRectangle x = toX(c);
            XUnionRectWithRegion(&x, covered, covered);
        }
        XSubtractRegion(region_, covered, region_);
        XDestroyRegion(covered);
    }
    // region_ itself stays unshifted because Meets compares it with canvas rows; with a shift,
    // only a moved copy is handed on. With a shift of 5, a clip of rows 10 to 20 lets rows 15 to
    // 25 of the drawable through.
    if (shift_ == 0) {
        XSetRegion(XDisplay(), gc_, region_);
        XftDrawSetClip(draw_, region_);
        return;
    }
    // Both take a copy of the region.
    Region shifted = XCreateRegion();
    XUnionRegion(region_, shifted, shifted);
    XOffsetRegion(shifted, 0, shift_);
    XSetRegion(XDisplay(), gc_, shifted);
    XftDrawSetClip(draw_, shifted);
    XDestroyRegion(shifted);
}

bool X11Canvas::Meets(const TRect& r) const
{
    if (IsEmpty(r))
        return false;
    // A partial overlap (RectanglePart) counts as well as a full one. The empty test above also
    // keeps a negative width or height from being cast to unsigned.
    return XRectInRegion(region_, r.Left, r.Top, static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height())) !=
           RectangleOut;
}

void X11Canvas::FillRect(const TRect& r, TRGB color)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    XSetForeground(XDisplay(), gc_, platform_.Server().Pixel(color));
    XFillRectangle(XDisplay(), drawable_, gc_, r.Left, r.Top + shift_, static_cast<unsigned>(r.Width()),
                   static_cast<unsigned>(r.Height()));
}

void X11Canvas::FrameRect(const TRect& r, TRGB color)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // Right and Bottom are exclusive, so for an r from 0 to 10 the last strips lie at 9. The
    // strips overlap at the corners, which does not show in one colour.
    FillRect(TRect{r.Left, r.Top, r.Right, r.Top + 1}, color);
    FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, color);
    FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

void X11Canvas::Frame3D(TRect& r, TRGB topLeft, TRGB bottomRight, int depth)
{
    // Each turn draws one ring and moves r in by a pixel on every side, so the caller gets the
    // inner area back: 0,0 to 20,10 with a depth of 2 becomes 2,2 to 18,8. The loop ends early
    // once r has no width or height left.
    for (; depth > 0 && r.Width() > 0 && r.Height() > 0; --depth) {
        FillRect(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
        FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topLeft);
        FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
        FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

void X11Canvas::Line(int x0, int y0, int x1, int y1, TRGB color)
{
    XSetForeground(XDisplay(), gc_, platform_.Server().Pixel(color));
    XDrawLine(XDisplay(), drawable_, gc_, x0, y0 + shift_, x1, y1 + shift_);
}

void X11Canvas::Text(X11Font& font, int x, int y, std::u32string_view text, TRGB color)
{
    platform_.Fonts().Draw(draw_, gc_, platform_.Server().Color(color), font, x, y + shift_, text);
}

void X11Canvas::TextCp1252(X11Font& font, int x, int y, std::string_view cp1252, TRGB color)
{
    // y goes on without the shift, which Text adds; adding it here would count it twice.
    Text(font, x, y, Cp1252ToUtf32(cp1252), color);
}

} // namespace vcl::platform::x11
