#include "X11Damage.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

long long Area(const TRect& r) { return IsEmpty(r) ? 0 : static_cast<long long>(r.Width()) * r.Height(); }

// What the box of a and b covers beyond a and b themselves.
long long Waste(const TRect& a, const TRect& b)
{
    return Area(BoundingBox(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
}

bool Contains(const TRect& outer, const TRect& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
}

// Merged when the box wastes no more than a small share of what the two cover: rows of one
// width stacked, a rectangle grown at one edge. Nor more than the smaller one covers: a small
// rectangle near a big one (two links over the page) would take along a band of the controls
// between them, each painted again for nothing.
bool WorthMerging(const TRect& a, const TRect& b)
{
    long long waste = Waste(a, b);
    return waste <= (Area(a) + Area(b)) / 8 && waste <= std::min(Area(a), Area(b));
}

} // namespace

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect Intersection(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    return IsEmpty(r) ? TRect{} : r;
}

TRect BoundingBox(const TRect& a, const TRect& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

void X11Damage::Add(const TRect& added)
{
    if (IsEmpty(added))
        return;
    TRect r = added;
    // Each merge makes r bigger, which may make it worth merging with another one: go round again.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (Contains(*it, r))
                return;
            if (Contains(r, *it) || WorthMerging(*it, r)) {
                r = BoundingBox(*it, r);
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    while (rects_.size() > kMostRects) {
        std::size_t bestI = 0, bestJ = 1;
        long long best = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j)
                if (long long w = Waste(rects_[i], rects_[j]); best < 0 || w < best) {
                    best = w;
                    bestI = i;
                    bestJ = j;
                }
        TRect box = BoundingBox(rects_[bestI], rects_[bestJ]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestI));
        Add(box);
    }
}

void X11Damage::Add(const X11Damage& other)
{
    for (const TRect& r : other.rects_)
        Add(r);
}

void X11Damage::ClipTo(const TRect& bounds)
{
    std::vector<TRect> before;
    before.swap(rects_);
    for (const TRect& r : before)
        Add(Intersection(r, bounds));
}

void X11Damage::Scrolled(const TRect& area, int dy)
{
    std::vector<TRect> moved;
    for (const TRect& r : rects_) {
        TRect inside = Intersection(r, area);
        if (!IsEmpty(inside))
            moved.push_back(Intersection(TRect{inside.Left, inside.Top + dy, inside.Right, inside.Bottom + dy}, area));
    }
    for (const TRect& r : moved)
        Add(r);
}

} // namespace vcl::platform::x11
