#pragma once
// The connection to the X server and what the server and the window manager say: the screen,
// its visual and density, the interned atoms, colours, the window manager's frame and work area,
// the window-manager properties of a top-level window, and the protocol errors.
//
// Errors: Xlib reports them asynchronously through one process-wide handler. The harmless ones
// (X11ProtocolError.h) are dropped; the first other one is kept until the loop takes it after
// the event it came with and reports it.
#include "../../Exception.h"
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include "X11Atoms.h"
#include "X11Callback.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vcl::platform::x11 {

// The X server cannot be reached; what() is the one line to tell the user.
class X11DisplayError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

class X11Display {
public:
    X11Display() = default;
    // Closes the connection: whatever used it is gone by now.
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Opens the display once, or throws X11DisplayError. A server that has not answered the
    // connection's set-up within 5 s ends the program with that error's line on stderr.
    void Open();
    bool IsOpen() const { return display_ != nullptr; }

    Display* XDisplay() const { return display_; }
    int XScreen() const { return screen_; }
    Window Root() const { return root_; }
    Visual* XVisual() const { return visual_; }
    Colormap XColormap() const { return colormap_; }
    int Depth() const { return depth_; }
    Atom AtomOf(X11Atom atom) { return atom < kAtomsAtStart ? atoms_[atom] : InternLater(atom); }

    TSize ScreenSize() const;
    // Xft.dpi if the desktop sets it, else the X screen's physical size, else 96.
    int PixelsPerInch();
    // An Xft colour for an RGB value, allocated once and kept.
    const XftColor& Color(TRGB rgb);
    unsigned long Pixel(TRGB rgb) { return Color(rgb).pixel; }

    bool HasWindowManager();
    struct Frame {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    // The frame the window manager puts round a normal window (asked once with a window that is
    // never mapped), or none without a window manager.
    Frame WindowFrame();
    // The frame read from a shown window in its normal state; true when it differs from the one
    // known so far (which it then replaces).
    bool NormalFrameSeen(Window window);
    TRect WorkArea();
    // Maximised: the work area less the title bar the window manager keeps on a maximised window.
    // Otherwise the normal (outer) rectangle less the frame: the client size on X11.
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state);

    // A top-level window's title from a Windows-1252 text: _NET_WM_NAME in UTF-8, and WM_NAME
    // (with iconName also WM_ICON_NAME) as STRING when the title is Latin-1, else as
    // COMPOUND_TEXT, for window managers that read only those.
    void SetWindowTitle(Window window, std::string_view cp1252, bool iconName);
    // _NET_WM_PID, and _NET_WM_WINDOW_TYPE as the type atom given.
    void SetWindowType(Window window, X11Atom type);

    // While one lives, the requests made are on a window whose state the program cannot know:
    // another program's (a selection's requestor, which may have gone or changed), or its own
    // while the window manager decides whether it shows (a focus request). Their BadDrawable and
    // BadMatch are harmless; errors carry their request's serial, so they are told apart.
    class LenientRequests {
    public:
        explicit LenientRequests(X11Display& display);
        ~LenientRequests();
        LenientRequests(const LenientRequests&) = delete;
        LenientRequests& operator=(const LenientRequests&) = delete;

    private:
        X11Display& display_;
        unsigned long first_;
    };

    // The protocol error recorded since the last call, as one line; empty if there was none.
    std::string TakeError();
    // Told the window of every BadWindow error: a window the program used that is gone (a
    // selection's requestor that went away). It runs inside Xlib's error handler, so it may
    // make no request; an empty one stops the calls.
    void WatchGoneWindows(X11Callback<void(unsigned long window)> watcher) { goneWatcher_ = watcher; }

private:
    static int OnError(Display* display, XErrorEvent* event);
    // Interns the atoms that wait for their first use, all in one round trip.
    Atom InternLater(X11Atom atom);
    bool FromLenientRequest(unsigned long serial) const;

    Display* display_ = nullptr; // owned: the connection
    int screen_ = 0;
    Window root_ = 0;
    Visual* visual_ = nullptr;
    Colormap colormap_ = 0;
    int depth_ = 0;
    Atom atoms_[atomCount] = {};
    bool laterInterned_ = false;
    std::map<std::uint32_t, XftColor> colors_;
    int pixelsPerInch_ = 0;
    int windowManager_ = -1;
    bool frameKnown_ = false;
    Frame frame_;

    // Serial ranges [first, end) of the latest lenient requests: their errors may come in
    // after the scope has ended, so a few are remembered.
    struct SerialRange {
        unsigned long first = 0, end = 0;
    };
    static constexpr int kLenientRanges = 16;
    SerialRange lenient_[kLenientRanges];
    int nextLenient_ = 0;
    X11Callback<void(unsigned long)> goneWatcher_;
    std::string error_;     // the first error not yet taken
    int moreErrors_ = 0;    // how many came after it
};

} // namespace vcl::platform::x11
