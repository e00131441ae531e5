/*
 * Splits the bar into arrows, track and thumb, and converts between scroll position and thumb
 * place in whole numbers. Nothing is cached, so SetGeometry and SetRange may come in either order.
 */
#include "X11ScrollBar.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

constexpr int kMinThumb = 8;

} // namespace

void X11ScrollBar::SetGeometry(int length, int breadth)
{
    length_ = std::max(0, length);
    breadth_ = std::max(1, breadth);
}

void X11ScrollBar::SetRange(long total, long page, long position)
{
    total_ = std::max(0L, total);
    page_ = std::max(1L, page);
    // Must come after total_ and page_ are set, since MaxPosition reads both.
    position_ = std::clamp(position, 0L, MaxPosition());
}

int X11ScrollBar::ArrowLength() const { return std::min(breadth_, length_ / 2); }

long X11ScrollBar::MaxPosition() const { return std::max(0L, total_ - page_); }

bool X11ScrollBar::Enabled() const { return total_ > page_ && TrackLength() >= kMinThumb; }

int X11ScrollBar::ThumbLength() const
{
    if (!Enabled())
        return 0;
    long track = TrackLength();
    // A track of 168 with 25 of 100 lines shown gives 42. Enabled has made sure that total_ is
    // above zero and that the track holds kMinThumb, which the clamp needs.
    long thumb = track * page_ / total_;
    return static_cast<int>(std::clamp(thumb, static_cast<long>(kMinThumb), track));
}

int X11ScrollBar::ThumbTop() const
{
    if (!Enabled())
        return ArrowLength();
    long room = TrackLength() - ThumbLength();
    long max = MaxPosition();
    // Half of max rounds to the nearest pixel: room 126, position 30 of 75 gives 3817 / 75 = 50.
    long offset = max > 0 ? (room * position_ + max / 2) / max : 0;
    return ArrowLength() + static_cast<int>(offset);
}

X11ScrollBar::Part X11ScrollBar::HitTest(int y) const
{
    if (y < 0 || y >= length_)
        return Part::Nowhere;
    int arrow = ArrowLength();
    if (y < arrow)
        return Part::UpArrow;
    if (y >= length_ - arrow)
        return Part::DownArrow;
    if (!Enabled())
        return Part::Nowhere;
    int top = ThumbTop();
    if (y < top)
        return Part::PageUp;
    if (y < top + ThumbLength())
        return Part::Thumb;
    return Part::PageDown;
}

long X11ScrollBar::PositionForThumbTop(int thumbTop) const
{
    long room = TrackLength() - ThumbLength();
    if (room <= 0)
        return 0;
    long offset = std::clamp(static_cast<long>(thumbTop - ArrowLength()), 0L, room);
    // The inverse of ThumbTop, rounded likewise: offset 50 gives 3813 / 126 = 30 again.
    return (offset * MaxPosition() + room / 2) / room;
}

} // namespace vcl::platform::x11
