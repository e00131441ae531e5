#pragma once
// One rectangle of a form's back pixmap whose rows are kept rotated, so that scrolling what it
// shows is a change of one number, not a copy of every row: row y of the window (inside the
// rectangle) is kept in row Top + (y - Top + offset) mod Height of the pixmap. Elsewhere the
// window's rows and the pixmap's are the same. The rows that a scroll brings in are the ones
// that went out, and are painted again. Pure bookkeeping, in the window's client coordinates.
#include "../PlatformTypes.h"

namespace vcl::platform::x11 {

class X11RowRing {
public:
    // A part of the window and where the pixmap keeps it: its rows moved by shift.
    struct Piece {
        TRect window;
        int shift;
        bool operator==(const Piece& o) const { return window == o.window && shift == o.shift; }
    };
    // At most the four parts around the rectangle and its two halves.
    struct PieceList {
        Piece at[6];
        int count = 0;
        const Piece* begin() const { return at; }
        const Piece* end() const { return at + count; }
    };

    const TRect& Area() const { return area_; }
    int Offset() const { return offset_; }
    bool Rotated() const { return offset_ != 0; }
    // Keeps area's rows in order from now on (an empty one: no rectangle). What the pixmap held
    // of the rectangle before, if it was rotated, is not where the window's rows say any more.
    void Reset(const TRect& area);
    // What the rectangle shows moves dy rows down (up when negative).
    void Scrolled(int dy);
    // r in pieces that are each kept at one shift, in the order rows shifted by 0, by the
    // offset, then by the offset less the height; none empty.
    PieceList Pieces(const TRect& r) const;
    // The shifts in use, ShiftCount() of them: 0 alone, or with those of the rotated
    // rectangle's two halves.
    int ShiftCount() const { return Rotated() ? 3 : 1; }
    int Shift(int i) const { return i == 0 ? 0 : i == 1 ? offset_ : offset_ - area_.Height(); }

private:
    TRect area_{};
    int offset_ = 0; // in [0, height)
};

} // namespace vcl::platform::x11
