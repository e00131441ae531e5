#pragma once
// Active Accessibility: the layer's tree as IAccessible objects, its announcements as WinEvents.
//
// Nothing of it costs before an assistive technology asks. oleacc (and with it ole32 and
// oleaut32) is loaded, the GUI thread joins a single-threaded COM apartment and a window's
// object is made only when WM_GETOBJECT first asks for that window's client (OBJID_CLIENT).
// The windows that paint windowless controls (the form, panels, pages, the page control) answer
// with a Win32Accessible of their control; the native EDIT answers with the system's object
// under the layer's name (the article's title); the STATIC keeps the system's own.
//
// The layer's announcements reach the clients once one has shown itself (a WM_GETOBJECT, or
// the system's screen-reader flag). USER32 itself announces what is done to windows (their
// focus, showing, hiding and moving), so Changed announces those for windowless controls only;
// names and the selection for every control.
#include "../Platform.h"
#include "Win32Api.h"

struct IDispatch;

namespace vcl::platform::win32 {

class Win32Accessible;
class Win32Peer;

class Win32Accessibility final : public AccessibilityBridge {
public:
    // Posted by a client's default action to the window of the control's host: the action runs
    // from the loop, as a click does, not inside the client's call.
    static constexpr UINT kActionMessage = WM_APP + 3; // after the loop's and the application window's

    // The bridge while an assistive technology can be listening, else null.
    AccessibilityBridge* Listening();
    // WM_GETOBJECT and kActionMessage to peer's window. False: the window's class answers
    // (other objects, or the interface could not be loaded). After an action peer may be gone.
    bool Message(Win32Peer& peer, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    void Changed(AccessibleNode& node, AccessibleChange change) override;
    // The peer's object, if it has one, is disconnected from it and released.
    void PeerGone(Win32Accessible*& object);

    // For the objects. The client object of a windowed peer, made if needed, with a reference
    // for the caller; null if it cannot be made.
    IDispatch* ClientObject(Win32Peer& peer);
    // The system's object of a window's frame (OBJID_WINDOW), with a reference, or null.
    IDispatch* WindowObject(HWND hwnd);
    // A new BSTR, or null for an empty text.
    wchar_t* String(const AnsiString& cp1252);

private:
    bool Load();
    // AccessibleObjectFromWindow, once loaded.
    IDispatch* Client(HWND hwnd, DWORD id);

    bool listening_ = false;
    int screenReader_ = -1; // SPI_GETSCREENREADER, once asked
};

} // namespace vcl::platform::win32
