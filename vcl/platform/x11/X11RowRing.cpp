#include "X11RowRing.h"

#include "X11Damage.h"

namespace vcl::platform::x11 {

void X11RowRing::Reset(const TRect& area)
{
    area_ = IsEmpty(area) ? TRect{} : area;
    offset_ = 0;
}

void X11RowRing::Scrolled(int dy)
{
    const int height = area_.Height();
    if (height <= 0)
        return;
    // Window row y now shows what row y - dy showed: it is kept where that one was.
    offset_ = ((offset_ - dy) % height + height) % height;
}

X11RowRing::PieceList X11RowRing::Pieces(const TRect& r) const
{
    PieceList pieces;
    auto add = [&pieces](const TRect& part, int shift) {
        if (!IsEmpty(part))
            pieces.at[pieces.count++] = Piece{part, shift};
    };
    const TRect inside = Rotated() ? Intersection(r, area_) : TRect{};
    if (IsEmpty(inside)) {
        add(r, 0);
        return pieces;
    }
    // What lies outside the rectangle: the bands above and below it, then beside it.
    const TRect outside[] = {{r.Left, r.Top, r.Right, inside.Top}, {r.Left, inside.Bottom, r.Right, r.Bottom},
                             {r.Left, inside.Top, inside.Left, inside.Bottom},
                             {inside.Right, inside.Top, r.Right, inside.Bottom}};
    for (const TRect& o : outside)
        add(o, 0);
    // The window's rows above wrap are kept offset rows lower; those from it on, at the top.
    const int wrap = area_.Bottom - offset_;
    add(Intersection(inside, TRect{inside.Left, area_.Top, inside.Right, wrap}), offset_);
    add(Intersection(inside, TRect{inside.Left, wrap, inside.Right, area_.Bottom}), offset_ - area_.Height());
    return pieces;
}

} // namespace vcl::platform::x11
