#pragma once
// Pointer and keys on the form's window, to the peers. Pointer events go to the topmost showing
// peer under the pointer and, while a button is held, to the peer that took the press; the peer
// under the pointer gets enter and leave, sets the cursor and starts its hint. Keys go to the
// form's focused peer (the layer chooses it through Peer::TakeFocus), or to the form itself when
// no control has the focus; a screen reader that listens for keys sees every key first, and the
// input method next. While a message box is up the form takes no input.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None

#include <X11/Xlib.h>

#include <map>

namespace vcl::platform::x11 {

class X11Form;
class X11Peer;
class X11Platform;

class X11Input {
public:
    explicit X11Input(X11Platform& platform);
    X11Input(const X11Input&) = delete;
    X11Input& operator=(const X11Input&) = delete;

    // Handles an input event of the form's window (pointer, keys, the X focus); false for any
    // other event, which the form handles itself.
    bool Handle(XEvent& event, X11Form& form);

    // The peer keys go to (null: the form), and whether the form's window has the X input focus
    // now: a text area shows its caret and selection only when both hold.
    X11Peer* Focus() const { return focus_; }
    void SetFocus(X11Peer* peer);
    bool WindowFocused() const { return windowFocused_; }

    // The themed cursor for a control's cursor on a window (crDefault: the window's parent's).
    void SetCursor(Window window, TCursor cursor);
    // Where the pointer was last seen, on the screen (for a hint).
    int PointerRootX() const { return pointerRootX_; }
    int PointerRootY() const { return pointerRootY_; }

    // A message box is up (nested: counted).
    void BeginModal();
    void EndModal() { --modal_; }

    // The form's first frame is out: the window takes the cursor of the control under the
    // pointer, which waited for it (loading a themed cursor is a good part of a start-up).
    void FirstFrameOut();

    // A peer goes away: it is forgotten as the one under the pointer, pressed or focused.
    void PeerGone(X11Peer* peer);
    // A peer's visibility, bounds or look changed: the pointer's peer and cursor follow, and a
    // focused peer that no longer shows loses the keys.
    void PeerChanged(X11Peer* peer);

private:
    void Pointer(XEvent& event, X11Form& form);
    void Key(XEvent& event, X11Form& form);
    // The screen reader consumed the key (it is a command of its own): the form does not get it.
    bool ScreenReaderTook(XEvent& event);
    void WindowFocusChanged(const XFocusChangeEvent& event);
    X11Peer* PeerAt(X11Peer& peer, int x, int y);
    void SetHover(X11Peer* peer, int x, int y);
    void RefreshPointer();

    X11Platform& platform_;
    X11Peer* focus_ = nullptr;   // not owned
    X11Peer* hover_ = nullptr;   // not owned: the peer under the pointer
    X11Peer* pressed_ = nullptr; // not owned: the peer that took the button press
    bool windowFocused_ = false;
    int modal_ = 0;
    int pointerX_ = -1, pointerY_ = -1; // in the form, -1: outside
    int pointerRootX_ = 0, pointerRootY_ = 0;
    TCursor shownCursor_ = crDefault; // the form window's, or the one it takes at the first frame
    std::map<TCursor, Cursor> cursors_; // freed with the connection
};

} // namespace vcl::platform::x11
