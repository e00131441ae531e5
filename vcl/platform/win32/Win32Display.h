#pragma once
// The screen as the system reports it: its size, its density, its work area, the colour scheme,
// and the client size a form's frame leaves.
#include "../PlatformTypes.h"
#include "Win32Api.h"

namespace vcl::platform::win32 {

// The frame of every form; the client sizes here are for it.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

class Win32Display {
public:
    TSize ScreenSize() const;
    // LOGPIXELSY of the screen (the program is DPI aware), read once.
    int PixelsPerInch();
    // Maximised: the primary work area less the caption (the frame hangs outside it). Otherwise
    // the client area of the normal outer rectangle.
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) const;
    // A screen rectangle in the coordinates of SetWindowPlacement (relative to the work area).
    RECT ToWorkspace(const TRect& screen) const;
    TRGB SystemColor(TColor color) const;

private:
    int pixelsPerInch_ = 0;
};

} // namespace vcl::platform::win32
