#pragma once
// The part of a window that must be painted again or copied out again: a short list of
// rectangles. A rectangle that overlaps or touches one already there, so that their bounding box
// wastes little, is merged with it; two small ones far apart stay two, so neither drags the
// space between them along. Past a few rectangles the two whose box wastes least are merged.
// Pure bookkeeping, in the window's client coordinates.
#include "../PlatformTypes.h"

#include <cstddef>
#include <vector>

namespace vcl::platform::x11 {

class X11Damage {
public:
    static constexpr std::size_t kMostRects = 8;

    bool Empty() const { return rects_.empty(); }
    const std::vector<TRect>& Rects() const { return rects_; }
    void Clear() { rects_.clear(); }

    // Adds r (an empty one is nothing); the result covers everything added so far.
    void Add(const TRect& r);
    void Add(const X11Damage& other);
    // Keeps only what lies inside bounds.
    void ClipTo(const TRect& bounds);
    // The area content moves from area by dy pixels down (up when negative): what was damaged
    // inside it is damaged where it moves to as well.
    void Scrolled(const TRect& area, int dy);

private:
    std::vector<TRect> rects_; // none empty, none inside another
};

bool IsEmpty(const TRect& r);
TRect Intersection(const TRect& a, const TRect& b); // empty (all zero) when they do not meet
TRect BoundingBox(const TRect& a, const TRect& b);

} // namespace vcl::platform::x11
