#pragma once
// The Linux desktop straight on Xlib, Xft and fontconfig, and the one place that makes its peers.
//
// The display is opened on first need (a program that fails before showing anything may still
// have to show its report). Everything runs on the GUI thread; when nothing happens the loop
// sleeps in poll() on the X connection: the only timers are a hint's while the pointer rests on
// a control and those a peer starts itself. The input method is opened after the first frame.
#include "../../Exception.h"
#include "../Platform.h"
#include "X11Atoms.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

class X11Fonts;
class X11Form;
class X11Hint;
class X11Peer;
class X11SelectionClient;
class X11TopLevel;

// The X server cannot be reached; what() is the one line to tell the user.
class X11DisplayError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

class X11Platform final : public Platform {
public:
    X11Platform();
    ~X11Platform() override;

    // Opens the display, or throws X11DisplayError. Called by everything that needs the server.
    void EnsureDisplay();

    TSize ScreenSize() override;
    // Xft.dpi if the desktop sets it, else the X screen's physical size, else 96.
    int ScreenPixelsPerInch() override;
    // Maximised: the work area less the title bar the window manager keeps on a maximised window
    // (from _NET_FRAME_EXTENTS). Otherwise the normal rectangle's size, the client size on X11.
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) override;
    TSize TextExtent(const FontSpec& font, std::string_view text) override;
    std::unique_ptr<Peer> CreatePeer(const ControlState& state, Peer* parent, PeerSink& sink) override;
    void ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                        MessageIcon icon) override;
    // Hands the target to xdg-open (xdg-email for mailto:), detached, without a shell.
    void ShellOpen(const ShellOpenRequest& request) override;
    // The program file's path in Windows-1252 (converted from the file system's UTF-8).
    std::string ExecutablePath() override;
    int StartupShowCommand() override { return kShowDefault; }
    void Run() override;
    void Quit() override;
    TRGB SystemColor(TColor color) override;

    // The services peers use.
    Display* XDisplay() const { return display_; }
    int XScreen() const { return screen_; }
    Window Root() const { return root_; }
    Visual* XVisual() const { return visual_; }
    Colormap XColormap() const { return colormap_; }
    int Depth() const { return depth_; }
    Atom AtomOf(X11Atom atom) const { return atoms_[atom]; }
    X11Fonts& Fonts();
    // An Xft colour for an RGB value, allocated once and kept.
    const XftColor& Color(TRGB rgb);
    unsigned long Pixel(TRGB rgb) { return Color(rgb).pixel; }
    TRGB RGB(TColor color) { return ColorToRGB(*this, color); }
    // The themed cursor for a control's cursor on a window (crDefault: the window's parent's).
    void SetCursor(Window window, TCursor cursor);
    // A top-level window's title from a Windows-1252 text: WM_NAME (and with iconName also
    // WM_ICON_NAME) in Latin-1, whose type STRING has no place for Windows-1252's extra
    // characters ('?' for them), and _NET_WM_NAME in UTF-8.
    void SetWindowTitle(Window window, std::string_view cp1252, bool iconName);
    // _NET_WM_PID, and _NET_WM_WINDOW_TYPE as the type atom given.
    void SetWindowType(Window window, X11Atom type);
    // The server time of the last event that carried one (for selections and focus).
    Time LastEventTime() const { return lastTime_; }

    // Keyboard focus among the peers of the form (null: none).
    X11Peer* Focus() const { return focus_; }
    void SetFocus(X11Peer* peer);
    // Tab and Shift+Tab: the next (previous) showing peer that accepts the focus, in making order.
    void MoveFocus(bool forward);
    // The input context of the form's window, made on first need; null when no input method is
    // running (keys then go through XLookupString) or before the first key press.
    XIC InputContext();
    // Where the caret is, in form client coordinates, for an input method that shows its own
    // window near it.
    void SetInputSpot(int x, int y);

    // The clipboard object, owned here; the window it owns selections with and receives them on
    // (never mapped, PropertyChangeMask selected).
    void SetSelectionClient(std::unique_ptr<X11SelectionClient> client);
    X11SelectionClient* SelectionClient() const { return selectionClient_.get(); }
    Window SelectionWindow();

    // One-shot timers on the loop; an id is never 0. A callback may add or cancel timers.
    unsigned AddTimer(int delayMs, std::function<void()> callback);
    void CancelTimer(unsigned id);

    // For the peers and the form.
    void RegisterForm(X11Form* form);
    // A peer goes away: it is forgotten as the one under the pointer, pressed or focused.
    void UnregisterPeer(X11Peer* peer);
    // A peer's visibility, bounds or look changed: the pointer's peer, cursor and focus follow.
    void PeerChanged(X11Peer* peer);
    void AddTopLevel(Window window, X11TopLevel* topLevel);
    void RemoveTopLevel(Window window);
    void Invalidate(const TRect& formRect);
    void PointerEnteredHint(const X11Peer* owner, const AnsiString& hint);
    void ForgetHint(const void* owner);
    void DismissHint();
    bool HasWindowManager();
    struct Frame {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    Frame WindowFrame();
    // The frame read from a shown window in its normal state; true when it differs from the one
    // known so far (which it then replaces).
    bool NormalFrameSeen(Window window);
    TRect WorkArea();
    // Runs the loop until done() is true (a modal box runs it too).
    void RunUntil(const std::function<bool()>& done);
    // Paints what is damaged now, before the loop would.
    void Flush();

private:
    // The input method is opened at the first key press after the first frame, and that key
    // goes to it: the locale's compose table costs about 1 MB of memory and 10 ms, which a
    // reader who only reads never pays. True when the input method took the key.
    bool FirstKey(XEvent& event);
    void OpenInputMethod();
    static void InputMethodInstantiated(Display* display, XPointer self, XPointer callData);
    static void InputMethodDestroyed(XIM im, XPointer self, XPointer callData);
    void Dispatch(XEvent& event);
    void DispatchPointer(XEvent& event);
    void DispatchKey(XEvent& event);
    X11Peer* PeerAt(X11Peer& peer, int x, int y);
    void SetHover(X11Peer* peer, int x, int y);
    void Paint();
    void RefreshPointer();
    void RunTimers();
    int MillisecondsToNextTimer();
    void NoteTime(const XEvent& event);

    Display* display_ = nullptr;
    int screen_ = 0;
    Window root_ = 0;
    Visual* visual_ = nullptr;
    Colormap colormap_ = 0;
    int depth_ = 0;
    Atom atoms_[atomCount] = {};
    std::unique_ptr<X11Fonts> fonts_;
    std::map<std::uint32_t, XftColor> colors_;
    std::map<TCursor, Cursor> cursors_;
    Time lastTime_ = CurrentTime;
    int pixelsPerInch_ = 0;
    int windowManager_ = -1;
    bool frameKnown_ = false;
    Frame frame_;
    bool quit_ = false;

    X11Form* form_ = nullptr;  // not owned: the layer owns it
    X11Peer* focus_ = nullptr;   // not owned
    X11Peer* hover_ = nullptr;   // not owned: the peer under the pointer
    X11Peer* pressed_ = nullptr; // not owned: the peer that took the button press
    std::vector<std::pair<Window, X11TopLevel*>> topLevels_; // not owned
    int modal_ = 0;              // message boxes up: the form takes no input
    bool firstFrame_ = false;    // the form has been painted on the screen once
    TRect damage_{};             // of the form, in client coordinates; empty: nothing to paint
    int pointerX_ = -1, pointerY_ = -1;         // in the form, -1: outside
    int pointerRootX_ = 0, pointerRootY_ = 0;
    TCursor shownCursor_ = crDefault;
    std::unique_ptr<X11Hint> hint_;
    const void* hintOwner_ = nullptr;
    unsigned hintTimer_ = 0;
    bool hintDismissed_ = false;

    XIM im_ = nullptr;
    XIC ic_ = nullptr;
    bool imTried_ = false;      // the first key press has opened the input method, or tried to
    bool imCallbackSet_ = false;

    std::unique_ptr<X11SelectionClient> selectionClient_;
    Window selectionWindow_ = 0;

    struct Timer {
        unsigned id;
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };
    std::vector<Timer> timers_;
    unsigned nextTimer_ = 1;
};

} // namespace vcl::platform::x11
