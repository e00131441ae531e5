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

std::vector<X11RowRing::Piece> X11RowRing::Pieces(const TRect& r) const
{
    std::vector<Piece> pieces;
    if (IsEmpty(r))
        return pieces;
    if (!Rotated()) {
        pieces.push_back(Piece{r, 0});
        return pieces;
    }
    const TRect inside = Intersection(r, area_);
    if (IsEmpty(inside)) {
        pieces.push_back(Piece{r, 0});
        return pieces;
    }
    // What lies outside the rectangle: the bands above and below it, then beside it.
    const TRect outside[] = {{r.Left, r.Top, r.Right, inside.Top}, {r.Left, inside.Bottom, r.Right, r.Bottom},
                             {r.Left, inside.Top, inside.Left, inside.Bottom},
                             {inside.Right, inside.Top, r.Right, inside.Bottom}};
    for (const TRect& o : outside)
        if (!IsEmpty(o))
            pieces.push_back(Piece{o, 0});
    // The window's rows above wrap are kept offset rows lower; those from it on, at the top.
    const int wrap = area_.Bottom - offset_;
    const TRect upper = Intersection(inside, TRect{inside.Left, area_.Top, inside.Right, wrap});
    const TRect lower = Intersection(inside, TRect{inside.Left, wrap, inside.Right, area_.Bottom});
    if (!IsEmpty(upper))
        pieces.push_back(Piece{upper, offset_});
    if (!IsEmpty(lower))
        pieces.push_back(Piece{lower, offset_ - area_.Height()});
    return pieces;
}

std::vector<int> X11RowRing::Shifts() const
{
    if (!Rotated())
        return {0};
    return {0, offset_, offset_ - area_.Height()};
}

} // namespace vcl::platform::x11
