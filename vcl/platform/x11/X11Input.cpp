/*
 * Routes the form window's pointer, key and focus events to its peers. Handle sorts events by
 * type; Pointer picks a target by hit test, or takes the peer holding a button, and converts form
 * coordinates to that peer's own, while Key uses the focused peer. The hover, pressed and focus
 * pointers are shared by these paths and own nothing, so PeerGone has to be called before a peer's
 * memory goes. Peer callbacks can change them too, which is why they are compared again after some
 * calls.
 */
#include "X11Input.h"

#include "X11Desktop.h"
#include "X11Display.h"
#include "X11Form.h"
#include "X11Keyboard.h"
#include "X11Platform.h"
#include "a11y/X11AtSpi.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

namespace vcl::platform::x11 {

namespace {

// The right and bottom edges are outside, so of two controls that touch, only one holds a point on
// the seam: a Left of 0 and Right of 10 take x from 0 to 9.
bool Contains(const TRect& r, int x, int y) { return x >= r.Left && y >= r.Top && x < r.Right && y < r.Bottom; }

bool WantsHint(const ControlState& s) { return s.showHint && !s.hint.empty(); }

} // namespace

X11Input::X11Input(X11Platform& platform) : platform_(platform) {}

bool X11Input::Handle(XEvent& e, X11Form& form)
{
    switch (e.type) {
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
    case ButtonPress:
    case ButtonRelease:
        if (!modal_)
            Pointer(e, form);
        return true;
    case KeyPress:
        // The order counts: modal_ is tested last, so FirstKey still gets keys while a message box
        // is up and only the delivery to a peer is held back.
        if (!ScreenReaderTook(e) && !platform_.Keyboard().FirstKey(e) && !modal_)
            Key(e, form);
        return true;
    case KeyRelease: ScreenReaderTook(e); return true;
    case FocusIn:
    case FocusOut: WindowFocusChanged(e.xfocus); return true;
    default: return false;
    }
}

void X11Input::SetFocus(X11Peer* peer)
{
    if (peer == focus_)
        return;
    X11Peer* before = focus_;
    // Set before either peer is told, so both see the new focus. If the old peer's callback moves
    // the focus again or the new peer goes away, the test below skips the stale notice.
    focus_ = peer;
    if (before)
        before->FocusChanged();
    if (focus_ == peer && peer)
        peer->FocusChanged();
}

void X11Input::WindowFocusChanged(const XFocusChangeEvent& e)
{
    // Focus events caused by a keyboard grab, or by the pointer merely being in the window, do not
    // count as the window gaining or losing the focus.
    if (e.mode == NotifyGrab || e.mode == NotifyUngrab || e.detail == NotifyPointer)
        return;
    windowFocused_ = e.type == FocusIn;
    platform_.Keyboard().WindowFocusChanged(windowFocused_);
    if (X11AtSpi* bus = platform_.AtSpi())
        bus->WindowActivated(windowFocused_);
    if (focus_)
        focus_->FocusChanged();
}

void X11Input::BeginModal()
{
    ++modal_;
    // Handle drops the button release while the box is up, so a press left here would go on
    // capturing the pointer afterwards.
    pressed_ = nullptr;
}

bool X11Input::ScreenReaderTook(XEvent& e)
{
    X11AtSpi* bus = platform_.AtSpi();
    return bus && !modal_ && bus->KeyConsumed(e.xkey);
}

void X11Input::Key(XEvent& e, X11Form& form)
{
    X11Peer* target = focus_ ? focus_ : &form;
    target->KeyPressed(e.xkey); // may destroy it
}

void X11Input::PeerGone(X11Peer* peer)
{
    if (hover_ == peer)
        hover_ = nullptr;
    if (pressed_ == peer)
        pressed_ = nullptr;
    if (focus_ == peer)
        focus_ = nullptr;
}

void X11Input::PeerChanged(X11Peer* peer)
{
    auto gone = [](X11Peer* p) { return p && !p->Showing(); };
    // Keys never go to a control that is not on the screen; the layer gives the focus anew when
    // it next flushes.
    if (gone(focus_)) {
        X11Peer* before = focus_;
        // Cleared before the call, so the peer already finds itself without the focus when it
        // reacts.
        focus_ = nullptr;
        before->FocusChanged();
    }
    if (gone(pressed_))
        pressed_ = nullptr;
    // A peer that shows may have come under the pointer or moved away from it. One that is hidden
    // and was not under the pointer cannot alter the hit test.
    if (hover_ == peer || gone(hover_) || (peer && peer->Showing()))
        RefreshPointer();
}

void X11Input::SetCursor(Window window, TCursor cursor)
{
    if (!window)
        return;
    Display* display = platform_.Server().XDisplay();
    if (cursor == crDefault || cursor == crArrow) {
        XUndefineCursor(display, window);
        return;
    }
    // Each cursor value is loaded once and reused; a value the switch does not know is kept under
    // its own number with the arrow's picture.
    auto it = cursors_.find(cursor);
    if (it == cursors_.end()) {
        const char* name = "left_ptr";
        unsigned shape = XC_left_ptr;
        switch (cursor) {
        case crHandPoint: name = "hand2"; shape = XC_hand2; break;
        case crIBeam: name = "xterm"; shape = XC_xterm; break;
        case -3: name = "crosshair"; shape = XC_crosshair; break;
        case -11: name = "watch"; shape = XC_watch; break;
        case -20: name = "question_arrow"; shape = XC_question_arrow; break;
        default: break;
        }
        // The themed picture when a cursor theme has one, the server's cursor font otherwise.
        Cursor c = XcursorLibraryLoadCursor(display, name);
        if (!c)
            c = XCreateFontCursor(display, shape);
        it = cursors_.emplace(cursor, c).first;
    }
    XDefineCursor(display, window, it->second);
}

// Descends to the deepest visible peer holding the point. Rectangles are in form coordinates at
// every depth, so x and y pass down unchanged; with no matching child the answer is peer itself,
// never null.
X11Peer* X11Input::PeerAt(X11Peer& peer, int x, int y)
{
    const auto& children = peer.Children();
    // Windowed controls lie over graphic ones; among each, later siblings over earlier.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            X11Peer* child = *it;
            // Pass 0 takes the windowed children and pass 1 the graphic ones.
            if (child->IsGraphic() != (pass == 1) || !child->State().visible)
                continue;
            if (Contains(child->FormRect(), x, y))
                return PeerAt(*child, x, y);
        }
    return &peer;
}

void X11Input::SetHover(X11Peer* peer, int x, int y)
{
    X11Desktop& desktop = platform_.Desktop();
    if (peer != hover_) {
        X11Peer* before = hover_;
        // Stored before the callbacks, which may lead back here or destroy a peer. Whenever hover_
        // no longer equals peer afterwards, a newer change has won and this call stops.
        hover_ = peer;
        if (before) {
            desktop.ForgetHint(before);
            before->PointerLeave();
        }
        if (hover_ != peer)
            return;
        if (peer) {
            peer->PointerEnter();
            if (hover_ == peer && WantsHint(peer->State()))
                desktop.PointerEnteredHint(peer, peer->State().hint);
        }
        if (hover_ != peer)
            return;
    }
    TCursor cursor = crDefault;
    if (peer) {
        TRect r = peer->FormRect();
        cursor = peer->CursorAt(x - r.Left, y - r.Top);
    }
    X11Form* form = platform_.FormPeer();
    if (form && cursor != shownCursor_) {
        // Recorded even before the first frame, when nothing is set on the window, because
        // FirstFrameOut reads it.
        shownCursor_ = cursor;
        if (platform_.Loop().FirstFrameShown())
            SetCursor(form->Window(), cursor);
    }
}

void X11Input::FirstFrameOut()
{
    X11Form* form = platform_.FormPeer();
    if (form && shownCursor_ != crDefault)
        SetCursor(form->Window(), shownCursor_);
}

void X11Input::RefreshPointer()
{
    X11Form* form = platform_.FormPeer();
    // While a button is held the hover stays frozen, and a negative pointerX_ means there is no
    // position in the form to test.
    if (!form || pressed_ || pointerX_ < 0)
        return;
    SetHover(PeerAt(*form, pointerX_, pointerY_), pointerX_, pointerY_);
}

void X11Input::Pointer(XEvent& e, X11Form& form)
{
    switch (e.type) {
    case MotionNotify: {
        pointerX_ = e.xmotion.x;
        pointerY_ = e.xmotion.y;
        pointerRootX_ = e.xmotion.x_root;
        pointerRootY_ = e.xmotion.y_root;
        X11Peer* target = pressed_;
        if (!target) {
            SetHover(PeerAt(form, pointerX_, pointerY_), pointerX_, pointerY_);
            target = hover_;
        }
        if (target) {
            TRect r = target->FormRect();
            target->PointerMotion(e.xmotion, pointerX_ - r.Left, pointerY_ - r.Top);
        }
        break;
    }
    case EnterNotify:
        pointerX_ = e.xcrossing.x;
        pointerY_ = e.xcrossing.y;
        pointerRootX_ = e.xcrossing.x_root;
        pointerRootY_ = e.xcrossing.y_root;
        if (!pressed_)
            SetHover(PeerAt(form, pointerX_, pointerY_), pointerX_, pointerY_);
        break;
    case LeaveNotify:
        // Crossings caused by a grab do not mean that the pointer left, and during a press the
        // holder keeps receiving motion from outside the window.
        if (e.xcrossing.mode == NotifyNormal && !pressed_) {
            pointerX_ = pointerY_ = -1;
            SetHover(nullptr, 0, 0);
        }
        break;
    case ButtonPress: {
        pointerX_ = e.xbutton.x;
        pointerY_ = e.xbutton.y;
        pointerRootX_ = e.xbutton.x_root;
        pointerRootY_ = e.xbutton.y_root;
        X11Peer* target = pressed_ ? pressed_ : PeerAt(form, pointerX_, pointerY_);
        // Higher buttons, which X uses for the wheel, are delivered as presses but never hold the
        // pointer; their releases are ignored below.
        if (e.xbutton.button <= Button3)
            pressed_ = target;
        TRect r = target->FormRect();
        target->ButtonPressed(e.xbutton, pointerX_ - r.Left, pointerY_ - r.Top); // may destroy it
        break;
    }
    case ButtonRelease: {
        pointerX_ = e.xbutton.x;
        pointerY_ = e.xbutton.y;
        if (e.xbutton.button > Button3)
            break;
        X11Peer* target = pressed_ ? pressed_ : PeerAt(form, pointerX_, pointerY_);
        // X reports the state from before the release, so the released button's own bit is masked
        // out. Releasing button 1 with button 3 still down leaves Button3Mask set, and the holder
        // stays.
        unsigned others = (Button1Mask | Button2Mask | Button3Mask) & ~(Button1Mask << (e.xbutton.button - 1));
        if (!(e.xbutton.state & others))
            pressed_ = nullptr;
        TRect r = target->FormRect();
        target->ButtonReleased(e.xbutton, pointerX_ - r.Left, pointerY_ - r.Top); // may destroy it
        // Catches up with the hover changes held back during the press. It tests the stored
        // position afresh and does not touch target, which may be gone.
        RefreshPointer();
        break;
    }
    default: break;
    }
}

} // namespace vcl::platform::x11
