/*
 * Links the controls into a tree through plain pointers and turns each one's bounds, relative to
 * its parent, into the form's coordinates, in which the loop is told what to repaint. The root
 * stands for the form, and a peer without a parent or not showing asks for no repaint. Update
 * replaces the state and repaints both the old place and the new. Clicks and tabs go to sink_,
 * which may destroy the peer, so those calls come last.
 */
#include "X11Peer.h"

#include "X11Desktop.h"
#include "X11Form.h"
#include "X11Input.h"
#include "X11Platform.h"

#include <X11/keysym.h>

#include <algorithm>

namespace vcl::platform::x11 {

X11Peer::X11Peer(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink)
    : X11Peer(platform, ControlState(state), parent, sink)
{
}

X11Peer::X11Peer(X11Platform& platform, ControlState&& state, X11Peer* parent, PeerSink& sink)
    : platform_(platform), state_(std::move(state)), parent_(parent), sink_(sink)
{
    if (parent_)
        parent_->children_.push_back(this);
}

X11Peer::~X11Peer()
{
    platform_.UnregisterPeer(this);
    if (parent_) {
        // What lies under the peer has to be repainted. This comes while parent_ and state_ can
        // still tell where that is.
        if (Showing())
            platform_.Loop().Invalidate(FormRect());
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (X11Peer* child : children_)
        child->parent_ = nullptr; // not expected: the layer destroys children first
}

NativeHandle X11Peer::Handle() const
{
    const X11Peer* p = this;
    while (p->parent_)
        p = p->parent_;
    // The cast holds only for a root of kind Form, so the kind is tested first; a tree without a
    // form gives 0.
    return p->state_.kind == PeerKind::Form ? static_cast<const X11Form*>(p)->Window() : 0;
}

bool X11Peer::Showing() const
{
    for (const X11Peer* p = this; p; p = p->parent_) {
        // The root's own visible flag is not looked at: only the peers below it can hide this one.
        if (!p->state_.visible && p->parent_)
            return false;
        if (!p->parent_)
            return p->state_.kind == PeerKind::Form;
    }
    return false;
}

TRect X11Peer::FormRect() const
{
    int x = 0, y = 0;
    // Stops before the root, whose bounds are not an offset within the form. A peer at 10,5 in a
    // panel at 20,30 comes out at 30,35.
    for (const X11Peer* p = parent_; p && p->parent_; p = p->parent_) {
        x += p->state_.bounds.Left;
        y += p->state_.bounds.Top;
    }
    if (!parent_)
        return TRect{0, 0, state_.bounds.Width(), state_.bounds.Height()};
    const TRect& b = state_.bounds;
    return TRect{x + b.Left, y + b.Top, x + b.Right, y + b.Bottom};
}

void X11Peer::Invalidate()
{
    if (parent_ && Showing())
        platform_.Loop().Invalidate(FormRect());
}

TRect X11Peer::ToForm(const TRect& local) const
{
    TRect r = FormRect();
    // Cut to the peer's own rectangle, so that a local area reaching outside it doesn't damage its
    // neighbours.
    return Intersection(r, TRect{r.Left + local.Left, r.Top + local.Top, r.Left + local.Right, r.Top + local.Bottom});
}

void X11Peer::Invalidate(const TRect& local)
{
    if (parent_ && Showing())
        platform_.Loop().Invalidate(ToForm(local));
}

void X11Peer::Scroll(const TRect& local, int dy)
{
    if (parent_ && Showing())
        platform_.Loop().Scroll(ToForm(local), dy);
}

// A peer that takes no focus clears it, rather than leaving it where it was.
void X11Peer::TakeFocus() { platform_.Input().SetFocus(AcceptsFocus() ? this : nullptr); }

bool X11Peer::HasFocus() const
{
    X11Input& input = platform_.Input();
    return input.Focus() == this && input.WindowFocused();
}

bool X11Peer::IsTab(XKeyEvent& event, bool& backward)
{
    KeySym sym = XLookupKeysym(&event, 0);
    // Shift+Tab may arrive as either symbol, so Shift is tested as well below. With Ctrl or Alt it
    // is no tab.
    if ((sym != XK_Tab && sym != XK_ISO_Left_Tab) || (event.state & (ControlMask | Mod1Mask)))
        return false;
    backward = sym == XK_ISO_Left_Tab || (event.state & ShiftMask);
    return true;
}

void X11Peer::KeyPressed(XKeyEvent& event)
{
    bool backward = false;
    if (IsTab(event, backward))
        sink_.PeerTabPressed(backward); // may destroy this peer
}

void X11Peer::Update(const ControlState& state, unsigned changed)
{
    bool wasShowing = parent_ && Showing();
    // Taken before the state is replaced, since FormRect reads the bounds from it.
    TRect before = parent_ ? FormRect() : TRect{};
    ControlState old = std::move(state_);
    state_ = state;
    if (parent_ && wasShowing)
        platform_.Loop().Invalidate(before);
    // Apply sees the new state in state_ and the former one in old, so it can compare them.
    Apply(old, changed);
    Invalidate();
    if (changed & (chLook | chVisible | chBounds))
        platform_.PeerChanged(this);
}

void X11Peer::ButtonPressed(const XButtonEvent& event, int, int)
{
    platform_.Desktop().DismissHint();
    // Assigned for every button, so pressing another one during a left press cancels the click.
    pressed_ = event.button == Button1;
}

void X11Peer::ButtonReleased(const XButtonEvent& event, int x, int y)
{
    if (event.button != Button1 || !pressed_)
        return;
    pressed_ = false;
    if (x >= 0 && y >= 0 && x < state_.bounds.Width() && y < state_.bounds.Height())
        sink_.PeerClicked(); // may destroy this peer
}

} // namespace vcl::platform::x11
