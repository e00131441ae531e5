#pragma once
// A window of the platform's own other than the form (the hint, a message box): the platform
// hands it the X events for its window.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include <X11/Xlib.h>

namespace vcl::platform::x11 {

class X11TopLevel {
public:
    virtual void HandleEvent(XEvent& event) = 0;

protected:
    ~X11TopLevel() = default;
};

} // namespace vcl::platform::x11
