#pragma once
// The geometry of a classic vertical scroll bar: an arrow button at each end, the track between
// them, and a thumb whose length shows the page against the whole and whose place shows the
// position. Pure arithmetic, so that it can be tested without a server; the memo draws it.
namespace vcl::platform::x11 {

class X11ScrollBar {
public:
    enum class Part { Nowhere, UpArrow, PageUp, Thumb, PageDown, DownArrow };

    // length: the bar's height; breadth: its width, which is also each arrow button's height
    // unless the bar is too short for two of them.
    void SetGeometry(int length, int breadth);
    // Lines in all, lines a page shows, and the top line's index.
    void SetRange(long total, long page, long position);

    int Length() const { return length_; }
    int ArrowLength() const;
    // Whether there is anything to scroll; without it the bar shows no thumb.
    bool Enabled() const;
    int ThumbTop() const;
    int ThumbLength() const;
    long MaxPosition() const;
    Part HitTest(int y) const;
    // The position whose thumb starts at thumbTop, for dragging the thumb.
    long PositionForThumbTop(int thumbTop) const;

private:
    int TrackLength() const { return length_ - 2 * ArrowLength(); }

    int length_ = 0;
    int breadth_ = 16;
    long total_ = 0;
    long page_ = 1;
    long position_ = 0;
};

} // namespace vcl::platform::x11
