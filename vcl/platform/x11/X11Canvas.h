#pragma once
// The back pixmap of a form as peers paint into it, in the form's client coordinates, with the
// clip the platform set for the peer being painted. What reaches the pixmap is that clip within
// the frame's damage, less the rectangles the peer's opaque children paint over it next.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include "../PlatformTypes.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string_view>
#include <vector>

namespace vcl::platform::x11 {

class X11Fonts;
struct X11Font;
class X11Platform;

class X11Canvas {
public:
    X11Canvas(X11Platform& platform, Drawable drawable, GC gc, XftDraw* draw);
    ~X11Canvas();
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    Display* XDisplay() const;
    Drawable Target() const { return drawable_; }
    GC Gc() const { return gc_; }         // not owned; its foreground is left as set last
    XftDraw* Draw() const { return draw_; } // not owned
    X11Platform& Platform() const { return platform_; }
    // Drawing at row y reaches row y + Shift() of the target; clip, damage and Meets stay in
    // the canvas's rows. What draws on Target() itself adds it.
    int Shift() const { return shift_; }
    void SetShift(int rows);

    // Narrows the clip to the intersection of the current clip and r; returns the clip before,
    // to give back to SetClip.
    TRect ClipTo(const TRect& r);
    void SetClip(const TRect& r);
    const TRect& Clip() const { return clip_; }
    // The parts of the drawable this frame paints (all of it until set); the clip stays inside them.
    void SetDamage(std::vector<TRect> damage);
    // Parts left alone until the next SetCovered: they are painted over next.
    void SetCovered(std::vector<TRect> covered);
    // r (in canvas coordinates) has pixels that painting would change: within the clip, the
    // damage and not covered. Lets a peer skip what it need not send.
    bool Meets(const TRect& r) const;

    void FillRect(const TRect& r, TRGB color);
    // A one-pixel outline inside r.
    void FrameRect(const TRect& r, TRGB color);
    // A classic 3D edge of depth pixels inside r, which shrinks by it; the corners where the
    // colours meet belong to the bottom-right colour.
    void Frame3D(TRect& r, TRGB topLeft, TRGB bottomRight, int depth);
    void Line(int x0, int y0, int x1, int y1, TRGB color);
    // Text with its top-left corner at x, y.
    void Text(X11Font& font, int x, int y, std::u32string_view text, TRGB color);
    // Text in the Windows-1252 code page, as the layer gives captions.
    void TextCp1252(X11Font& font, int x, int y, std::string_view cp1252, TRGB color);

private:
    X11Platform& platform_;
    Drawable drawable_;
    GC gc_;
    XftDraw* draw_;
    void ApplyClip();

    int shift_ = 0;
    TRect clip_;
    bool damageSet_ = false;
    std::vector<TRect> damage_;
    std::vector<TRect> covered_;
    Region region_ = nullptr; // the clip sent (before the shift), kept for Meets
};

} // namespace vcl::platform::x11
