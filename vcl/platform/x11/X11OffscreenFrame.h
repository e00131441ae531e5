#pragma once
#include "X11Canvas.h"

namespace vcl::platform::x11 {

// One frame of a small window (a hint, a message box) painted off screen: a pixmap of the
// window's size with its GC and Xft draw, clipped to the whole frame, freed with the frame.
class X11OffscreenFrame {
public:
    X11OffscreenFrame(X11Platform& platform, Window window, int width, int height);
    ~X11OffscreenFrame();
    X11OffscreenFrame(const X11OffscreenFrame&) = delete;
    X11OffscreenFrame& operator=(const X11OffscreenFrame&) = delete;

    X11Canvas& Canvas() { return canvas_; }
    // Copies the frame onto the window and sends it to the server.
    void Show();

private:
    Display* display_;
    Window window_;
    int width_, height_;
    Pixmap back_;
    GC gc_;
    XftDraw* draw_;
    X11Canvas canvas_; // after what it paints with
};

} // namespace vcl::platform::x11
