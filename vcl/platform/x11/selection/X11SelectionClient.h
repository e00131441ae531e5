#pragma once
// Who answers the X selection events: the clipboard object. The platform owns it and hands it
// every SelectionRequest, SelectionNotify and SelectionClear, and every PropertyNotify and
// DestroyNotify that is not about a window of the platform's own (INCR transfers watch properties
// on the requestor's window and on ours, and the requestor's window going away).
#include "../../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include <X11/Xlib.h>

namespace vcl::platform::x11 {

class X11SelectionClient {
public:
    virtual ~X11SelectionClient() = default;
    virtual void SelectionRequested(const XSelectionRequestEvent& event) = 0;
    virtual void SelectionNotified(const XSelectionEvent& event) = 0;
    virtual void SelectionCleared(const XSelectionClearEvent& event) = 0;
    virtual void PropertyChanged(const XPropertyEvent& event) = 0;
    virtual void WindowDestroyed(const XDestroyWindowEvent& event) = 0;
};

} // namespace vcl::platform::x11
