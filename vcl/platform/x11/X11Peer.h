#pragma once
// What every X11 peer shares. A form is the only X window; every other control is drawn into the
// form's one back pixmap, so a peer is a rectangle in a tree, not a window.
//
// Events: the platform reads X events, finds the peer they are for and calls its virtual
// handlers below. Pointer events go to the topmost showing peer under the pointer (later
// siblings over earlier ones, controls over their parent, hidden pages and their controls never),
// and, while a button is held, to the peer that took the press. Key events go to the form's
// focused peer (the form itself when no control has the focus), after the input method has
// seen them (XFilterEvent); Tab and Shift+Tab are told to the sink unless the peer takes them
// itself, and the layer moves the focus. Coordinates handed to a peer are its own: 0,0 is its
// top-left corner. A handler may call the sink, and a sink call may destroy the peer: after a
// sink call a handler returns at once and touches no member. The platform never touches a peer
// after a handler returns unless it is still alive (a destroyed peer unregisters itself). No
// handler lays out or makes peers: the sink asks the loop for that, which does it before it
// next paints.
//
// Painting: a peer never draws outside Paint. To have its rectangle (or part of it) drawn again
// it calls Invalidate, for no more than what changed; the platform collects the damage as a few
// rectangles and, when the queue of X events is empty, paints every showing peer that meets
// them into the back pixmap, parents first, a parent not under its windowed children (which
// paint all of their rectangles), and copies just those rectangles to the window. A peer whose
// content only moves calls Scroll, which moves the pixels and damages the strip uncovered.
#include "../Platform.h"

#include <X11/Xlib.h>

#include <vector>

namespace vcl::platform::x11 {

class X11Canvas;
class X11Form;
class X11Platform;

class X11Peer : public Peer {
public:
    // The state copied, or taken (a memo's, whose text is not copied).
    X11Peer(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink);
    X11Peer(X11Platform& platform, ControlState&& state, X11Peer* parent, PeerSink& sink);
    // Children are destroyed before their parent (the layer owns both); a peer takes itself out
    // of its parent's list, out of the platform's pointer, press, focus and hint records, and
    // has its rectangle painted again.
    ~X11Peer() override;

    void Update(const ControlState& state, unsigned changed) override;
    // The form's X window (the one window every control is drawn in); 0 before it exists.
    NativeHandle Handle() const override;

    const ControlState& State() const { return state_; }
    X11Platform& Platform() const { return platform_; }
    PeerSink& Sink() const { return sink_; }
    X11Peer* Parent() const { return parent_; }
    const std::vector<X11Peer*>& Children() const { return children_; }
    // Visible itself and every parent up to the form.
    bool Showing() const;
    // The peer's rectangle in the form's client coordinates.
    TRect FormRect() const;
    // Classic graphic controls (labels, shapes) paint on their parent below its windowed
    // children, whatever the order they were made in.
    bool IsGraphic() const { return state_.kind == PeerKind::Label || state_.kind == PeerKind::Shape; }

    // Paints the whole rectangle again, or a part of it (in the peer's own coordinates).
    void Invalidate();
    void Invalidate(const TRect& local);
    // The content of local (in the peer's own coordinates) moves dy pixels down, up when negative.
    void Scroll(const TRect& local, int dy);
    // This peer becomes the form's focused peer when it accepts the focus; the form (or any
    // other peer) taking it means that no control has the focus.
    void TakeFocus() override;
    // The focused peer, and the form's window has the X input focus: keys come here now.
    bool HasFocus() const;

    // Paints the peer into the canvas, whose clip already keeps it inside its rectangle and the
    // damaged area; area is the peer's rectangle in canvas (form client) coordinates.
    virtual void Paint(X11Canvas& /*canvas*/, const TRect& /*area*/) {}
    // The cursor to show with the pointer at x, y; the control's own cursor by default.
    virtual TCursor CursorAt(int /*x*/, int /*y*/) const { return state_.cursor; }
    // Pointer handlers. The base class reports a click when the left button is released over the
    // peer that took the press, and hides a hint on any press; overrides call it or report
    // clicks themselves. (Not ButtonPress/ButtonRelease/KeyPress: those are Xlib macros.)
    virtual void ButtonPressed(const XButtonEvent& event, int x, int y);
    virtual void ButtonReleased(const XButtonEvent& event, int x, int y);
    virtual void PointerMotion(const XMotionEvent& /*event*/, int /*x*/, int /*y*/) {}
    virtual void PointerEnter() {}
    virtual void PointerLeave() {}
    // Keyboard: only the focused peer gets keys (the form when no control is focused). The base
    // class tells the sink about Tab and Shift+Tab and ignores other keys. FocusChanged: the
    // peer became or stopped being the focused one, or the form's window gained or lost the X
    // input focus (HasFocus says which holds now).
    virtual bool AcceptsFocus() const { return false; }
    virtual void KeyPressed(XKeyEvent& event);
    virtual void FocusChanged() {}
    // Tab or Shift+Tab without Ctrl or Alt; backward for Shift+Tab.
    static bool IsTab(XKeyEvent& event, bool& backward);

protected:
    // What a kind does beyond the common bounds, visibility, cursor and hint, once state_ holds
    // the new state; before is the state it replaced.
    virtual void Apply(const ControlState& /*before*/, unsigned /*changed*/) {}

    X11Platform& platform_;
    ControlState state_;
    X11Peer* parent_; // not owned; null for a form
    PeerSink& sink_;

private:
    friend class X11Platform;
    TRect ToForm(const TRect& local) const; // clipped to the peer's rectangle
    std::vector<X11Peer*> children_; // not owned: the layer owns the peers, in making order
    bool pressed_ = false;
};

} // namespace vcl::platform::x11
