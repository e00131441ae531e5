#pragma once
#include "X11Damage.h"
#include "X11Peer.h"
#include "X11RowRing.h"

#include <X11/Xft/Xft.h>

#include <string>

namespace vcl::platform::x11 {

// A form: the one top-level X window, double-buffered through one back pixmap that every
// control of the form is painted into and that keeps what the window shows; a frame paints the
// damaged rectangles into it and copies those (and what was exposed) to the window. The part
// that scrolls is kept with its rows rotated (X11RowRing): a scroll moves no pixel of the back
// pixmap, and the frame after it copies the part out once. Its normal rectangle is the outer
// one, frame included, as on Windows; the window manager maximises and restores it, and the
// sizes it gives are reported back to the layer.
class X11Form final : public X11Peer {
public:
    X11Form(X11Platform& platform, const ControlState& state, PeerSink& sink);
    // Children are gone by now.
    ~X11Form() override;

    void Open(TWindowState state) override;
    void Show(TWindowState state) override;
    ::Window Window() const { return window_; }
    int BufferWidth() const { return bufferWidth_; }
    int BufferHeight() const { return bufferHeight_; }
    bool Viewable() const { return mapped_ && back_; }
    // Paints every showing control that meets paint into the back pixmap, then copies the
    // rectangles of copy (which cover paint's) to the window.
    void PaintArea(const X11Damage& paint, const X11Damage& copy);
    // What the window shows inside area moves dy pixels down (up when negative) in the back
    // pixmap; the rows it brings in hold what went out until painted.
    void ScrollBuffer(const TRect& area, int dy);
    // The form window's events that are not input.
    void HandleEvent(XEvent& event);

    void Paint(X11Canvas& canvas, const TRect& area) override;
    // Gives the window its icon, which waits for the first frame (or for a minimised opening,
    // where the icon is all the desktop shows) and then follows the form's.
    void ShowIcon();
    // The first frame is on the screen: what could wait for it.
    void FirstFrameOut();

protected:
    void Apply(const ControlState& before, unsigned changed) override;

private:
    void SetTitle();
    void SetIcon();
    void SetNormalHints();
    void PlaceNormal();
    void Request(TWindowState state);
    void SendMaximized(bool on);
    TWindowState DesktopState() const;
    void DesktopStateChanged();
    void MakeBuffer(int width, int height);
    void PaintTree(X11Peer& peer, X11Canvas& canvas, const TRect& clip);
    void CopyOut(const TRect& r);

    ::Window window_ = 0;
    Pixmap back_ = 0;
    GC gc_ = nullptr;
    XftDraw* draw_ = nullptr;
    int bufferWidth_ = 0, bufferHeight_ = 0;
    X11RowRing ring_; // the rows of the back pixmap that scroll
    bool opened_ = false;
    bool justOpened_ = false;      // by Open, for the Show that follows
    bool stateAfterFrame_ = false; // mapped before the first frame: its state is read after it
    bool mapped_ = false;
    bool closing_ = false;
    TSize reportedClient_;
    TWindowState reportedState_ = wsNormal;
    bool iconShown_ = false;
    std::string iconData_; // the icon the window has
};

} // namespace vcl::platform::x11
