/*
 * Gives a window its picture in one step: the caller paints the canvas, then Show copies the
 * pixmap across. A new pixmap's contents are undefined, so the caller must fill all of it before
 * Show.
 */
#include "X11OffscreenFrame.h"

#include "X11Platform.h"

namespace vcl::platform::x11 {

X11OffscreenFrame::X11OffscreenFrame(X11Platform& platform, Window window, int width, int height)
    : display_(platform.Server().XDisplay()), window_(window), width_(width), height_(height),
      back_(XCreatePixmap(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                          static_cast<unsigned>(platform.Server().Depth()))),
      gc_(XCreateGC(display_, back_, 0, nullptr)),
      draw_(XftDrawCreate(display_, back_, platform.Server().XVisual(), platform.Server().XColormap())),
      canvas_(platform, back_, gc_, draw_)
{
    canvas_.SetClip(TRect{0, 0, width, height});
}

X11OffscreenFrame::~X11OffscreenFrame()
{
    // The Xft draw and the GC were made for the pixmap, so they go before it.
    XftDrawDestroy(draw_);
    XFreeGC(display_, gc_);
    XFreePixmap(display_, back_);
}

void X11OffscreenFrame::Show()
{
    // The canvas shares this GC, and a clip left from painting would crop the copy.
    XSetClipMask(display_, gc_, None);
    XCopyArea(display_, back_, window_, gc_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0, 0);
    XFlush(display_);
}

} // namespace vcl::platform::x11
