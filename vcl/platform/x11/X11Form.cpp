#include "X11Form.h"

#include "../Cp1252.h"
#include "../IcoDecoder.h"
#include "X11Canvas.h"
#include "X11Desktop.h"
#include "X11Platform.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <vector>

namespace vcl::platform::x11 {

namespace {

// The smallest client area the user can drag the window to.
constexpr int kMinWidth = 120;
constexpr int kMinHeight = 40;

constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

} // namespace

X11Form::X11Form(X11Platform& platform, const ControlState& state, PeerSink& sink)
    : X11Peer(platform, state, nullptr, sink)
{
    Display* d = platform_.Server().XDisplay();
    TSize client = platform_.ClientSizeFor(state_.bounds, wsNormal);
    XSetWindowAttributes a{};
    a.background_pixmap = None; // the back pixmap paints everything: no flash of a background
    a.bit_gravity = NorthWestGravity;
    a.event_mask = ExposureMask | StructureNotifyMask | PropertyChangeMask | KeyPressMask | KeyReleaseMask |
                   ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                   FocusChangeMask;
    a.colormap = platform_.Server().XColormap();
    window_ = XCreateWindow(d, platform_.Server().Root(), state_.bounds.Left, state_.bounds.Top,
                            static_cast<unsigned>(client.cx), static_cast<unsigned>(client.cy), 0, platform_.Server().Depth(),
                            InputOutput, platform_.Server().XVisual(), CWBackPixmap | CWBitGravity | CWEventMask | CWColormap,
                            &a);
    Atom protocols[] = {platform_.Server().AtomOf(atomWM_DELETE_WINDOW)};
    XSetWMProtocols(d, window_, protocols, 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(d, window_, &hints);
    std::string exe = platform_.ExecutablePath();
    std::string base = Cp1252ToUtf8(exe.substr(exe.find_last_of('/') + 1));
    std::string cls = base;
    if (!cls.empty())
        cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
    XClassHint classHint{const_cast<char*>(base.c_str()), const_cast<char*>(cls.c_str())};
    XSetClassHint(d, window_, &classHint);
    platform_.Server().SetWindowType(window_, atom_NET_WM_WINDOW_TYPE_NORMAL);
    SetNormalHints();
    SetTitle();
    platform_.RegisterForm(this);
}

X11Form::~X11Form()
{
    closing_ = true;
    Display* d = platform_.Server().XDisplay();
    platform_.UnregisterPeer(this);
    if (draw_)
        XftDrawDestroy(draw_);
    if (gc_)
        XFreeGC(d, gc_);
    if (back_)
        XFreePixmap(d, back_);
    if (window_)
        XDestroyWindow(d, window_);
    XFlush(d);
}

void X11Form::SetTitle()
{
    platform_.Server().SetWindowTitle(window_, state_.text, true);
}

void X11Form::FirstFrameOut()
{
    ShowIcon();
    if (std::exchange(stateAfterFrame_, false))
        DesktopStateChanged(); // may destroy this form
}

void X11Form::ShowIcon()
{
    iconShown_ = true;
    if (state_.iconData != iconData_)
        SetIcon();
}

void X11Form::SetIcon()
{
    iconData_ = state_.iconData;
    Display* d = platform_.Server().XDisplay();
    Atom property = platform_.Server().AtomOf(atom_NET_WM_ICON);
    std::vector<IcoImage> pictures = DecodeIco(iconData_);
    if (pictures.empty()) {
        XDeleteProperty(d, window_, property);
        return;
    }
    // width, height, then ARGB pixels, one long each, for every picture.
    std::vector<long> data;
    for (const IcoImage& p : pictures) {
        data.push_back(p.width);
        data.push_back(p.height);
        data.insert(data.end(), p.argb.begin(), p.argb.end());
    }
    XChangeProperty(d, window_, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void X11Form::SetNormalHints()
{
    XSizeHints size{};
    size.flags = PPosition | PSize | PMinSize | PWinGravity;
    size.x = state_.bounds.Left;
    size.y = state_.bounds.Top;
    TSize client = platform_.ClientSizeFor(state_.bounds, wsNormal);
    size.width = client.cx;
    size.height = client.cy;
    size.min_width = kMinWidth;
    size.min_height = kMinHeight;
    // The position is the frame's top-left corner.
    size.win_gravity = NorthWestGravity;
    XSetWMNormalHints(platform_.Server().XDisplay(), window_, &size);
}

void X11Form::PlaceNormal()
{
    TSize client = platform_.ClientSizeFor(state_.bounds, wsNormal);
    SetNormalHints();
    XMoveResizeWindow(platform_.Server().XDisplay(), window_, state_.bounds.Left, state_.bounds.Top,
                      static_cast<unsigned>(client.cx), static_cast<unsigned>(client.cy));
}

void X11Form::MakeBuffer(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (back_ && width == bufferWidth_ && height == bufferHeight_)
        return;
    Display* d = platform_.Server().XDisplay();
    if (draw_)
        XftDrawDestroy(draw_);
    if (back_)
        XFreePixmap(d, back_);
    back_ = XCreatePixmap(d, window_, static_cast<unsigned>(width), static_cast<unsigned>(height),
                          static_cast<unsigned>(platform_.Server().Depth()));
    if (!gc_) {
        // Its copies come from the back pixmap, which has every pixel: no events about them.
        XGCValues values{};
        values.graphics_exposures = False;
        gc_ = XCreateGC(d, back_, GCGraphicsExposures, &values);
    }
    draw_ = XftDrawCreate(d, back_, platform_.Server().XVisual(), platform_.Server().XColormap());
    bufferWidth_ = width;
    bufferHeight_ = height;
    ring_.Reset(TRect{});
    platform_.Loop().Invalidate(TRect{0, 0, width, height});
}

void X11Form::Show(TWindowState state)
{
    if (std::exchange(justOpened_, false))
        return;
    if (opened_) {
        Request(state);
        return;
    }
    Open(state);
    justOpened_ = false;
}

// Mapped before the controls are made: the window manager reads the properties, frames,
// maximises and maps the window while the layout runs. Nothing shows before the first paint,
// which waits for the map: the window has no background of its own.
void X11Form::Open(TWindowState state)
{
    if (opened_)
        return;
    opened_ = true;
    justOpened_ = true;
    Display* d = platform_.Server().XDisplay();
    reportedState_ = state;
    reportedClient_ = platform_.ClientSizeFor(state_.bounds, state);
    MakeBuffer(reportedClient_.cx, reportedClient_.cy);
    if (state == wsMinimized) {
        ShowIcon();
        XWMHints hints{};
        hints.flags = InputHint | StateHint;
        hints.input = True;
        hints.initial_state = IconicState;
        XSetWMHints(d, window_, &hints);
    } else if (state == wsMaximized) {
        if (platform_.Server().HasWindowManager()) {
            // Read by the window manager when it takes the window on: the window opens maximised at
            // once, without a frame at the normal size first, and keeps its normal rectangle as the
            // one to restore.
            Atom maximized[2] = {platform_.Server().AtomOf(atom_NET_WM_STATE_MAXIMIZED_VERT),
                                 platform_.Server().AtomOf(atom_NET_WM_STATE_MAXIMIZED_HORZ)};
            XChangeProperty(d, window_, platform_.Server().AtomOf(atom_NET_WM_STATE), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(maximized), 2);
        } else {
            // Nobody would maximise it: take the work area, which is what the layout expects.
            TRect area = platform_.Server().WorkArea();
            XMoveResizeWindow(d, window_, area.Left, area.Top, static_cast<unsigned>(reportedClient_.cx),
                              static_cast<unsigned>(reportedClient_.cy));
        }
    }
    XMapWindow(d, window_);
    XFlush(d);
    // Asked while the window manager takes the window on, not when the text area first shows
    // its caret, after the map.
    platform_.Desktop().CaretBlinking();
}

void X11Form::SendMaximized(bool on)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = platform_.Server().AtomOf(atom_NET_WM_STATE);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? kStateAdd : kStateRemove;
    e.xclient.data.l[1] = static_cast<long>(platform_.Server().AtomOf(atom_NET_WM_STATE_MAXIMIZED_VERT));
    e.xclient.data.l[2] = static_cast<long>(platform_.Server().AtomOf(atom_NET_WM_STATE_MAXIMIZED_HORZ));
    e.xclient.data.l[3] = 1; // a normal application asks
    XSendEvent(platform_.Server().XDisplay(), platform_.Server().Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(platform_.Server().XDisplay());
}

void X11Form::Request(TWindowState state)
{
    Display* d = platform_.Server().XDisplay();
    if (state == wsMinimized) {
        XIconifyWindow(d, window_, platform_.Server().XScreen());
        XFlush(d);
        return;
    }
    if (!mapped_)
        XMapWindow(d, window_); // maps an iconified window again
    if (!platform_.Server().HasWindowManager()) {
        if (state == wsMaximized) {
            TRect area = platform_.Server().WorkArea();
            XMoveResizeWindow(d, window_, area.Left, area.Top, static_cast<unsigned>(area.Width()),
                              static_cast<unsigned>(area.Height()));
        } else {
            PlaceNormal();
        }
        XFlush(d);
        return;
    }
    SendMaximized(state == wsMaximized);
}

TWindowState X11Form::DesktopState() const
{
    if (!mapped_)
        return wsMinimized;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool vert = false, horz = false, hidden = false;
    if (XGetWindowProperty(platform_.Server().XDisplay(), window_, platform_.Server().AtomOf(atom_NET_WM_STATE), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* items = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            vert = vert || items[i] == platform_.Server().AtomOf(atom_NET_WM_STATE_MAXIMIZED_VERT);
            horz = horz || items[i] == platform_.Server().AtomOf(atom_NET_WM_STATE_MAXIMIZED_HORZ);
            hidden = hidden || items[i] == platform_.Server().AtomOf(atom_NET_WM_STATE_HIDDEN);
        }
    }
    if (data)
        XFree(data);
    return hidden ? wsMinimized : (vert && horz) ? wsMaximized : wsNormal;
}

void X11Form::DesktopStateChanged()
{
    TWindowState state = DesktopState();
    if (state == reportedState_)
        return;
    reportedState_ = state;
    sink_.PeerWindowStateChanged(state); // may destroy this form
}

void X11Form::HandleEvent(XEvent& e)
{
    if (closing_)
        return;
    switch (e.type) {
    case Expose:
        platform_.Loop().Reshow(Bounds(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height));
        break;
    case ConfigureNotify: {
        int w = e.xconfigure.width, h = e.xconfigure.height;
        MakeBuffer(w, h);
        if (opened_ && (w != reportedClient_.cx || h != reportedClient_.cy)) {
            reportedClient_ = TSize{w, h};
            sink_.PeerResized(w, h); // may destroy this form
        }
        break;
    }
    case MapNotify:
        mapped_ = true;
        platform_.Loop().Reshow(TRect{0, 0, bufferWidth_, bufferHeight_});
        // The first time, the state the window manager gave is read once the first frame is
        // out: the frame does not wait for the answer.
        if (platform_.Loop().FirstFrameShown())
            DesktopStateChanged();
        else
            stateAfterFrame_ = true;
        break;
    case UnmapNotify:
        mapped_ = false;
        DesktopStateChanged();
        break;
    case PropertyNotify:
        if (e.xproperty.atom == platform_.Server().AtomOf(atom_NET_WM_STATE) && mapped_)
            DesktopStateChanged();
        // The frame the window manager really gives a normal window: should the probe's answer
        // have come too late, the normal rectangle is kept with this frame.
        else if (e.xproperty.atom == platform_.Server().AtomOf(atom_NET_FRAME_EXTENTS) && mapped_ &&
                 DesktopState() == wsNormal && platform_.Server().NormalFrameSeen(window_))
            PlaceNormal();
        break;
    case ClientMessage:
        if (e.xclient.message_type == platform_.Server().AtomOf(atomWM_PROTOCOLS) &&
            static_cast<Atom>(e.xclient.data.l[0]) == platform_.Server().AtomOf(atomWM_DELETE_WINDOW))
            sink_.PeerCloseRequested(); // may destroy this form
        break;
    default: break;
    }
}

void X11Form::Apply(const ControlState& before, unsigned changed)
{
    if ((changed & chText) && before.text != state_.text)
        SetTitle();
    if ((changed & chBounds) && before.bounds != state_.bounds && (!opened_ || reportedState_ == wsNormal))
        PlaceNormal();
    else if (changed & chBounds)
        SetNormalHints();
    if (changed & chLook) {
        if (iconShown_ && state_.iconData != iconData_)
            SetIcon();
        if (opened_ && state_.windowState != reportedState_)
            Request(state_.windowState);
    }
    if ((changed & chVisible) && !state_.visible && opened_) {
        XWithdrawWindow(platform_.Server().XDisplay(), window_, platform_.Server().XScreen());
        opened_ = false;
        mapped_ = false;
    }
    // Only the colour is the form's own paint; the rest is the window manager's.
    if (changed & chColor)
        platform_.Loop().Invalidate(TRect{0, 0, bufferWidth_, bufferHeight_});
}

void X11Form::Paint(X11Canvas& canvas, const TRect& area) { canvas.FillRect(area, platform_.RGB(state_.color)); }

void X11Form::PaintTree(X11Peer& peer, X11Canvas& canvas, const TRect& clip)
{
    TRect area = &peer == this ? TRect{0, 0, bufferWidth_, bufferHeight_} : peer.FormRect();
    TRect inside = Intersection(clip, area);
    canvas.SetCovered({});
    canvas.SetClip(inside);
    if (!canvas.Meets(inside))
        return; // nothing of it or its children is damaged
    // The windowed children paint their whole rectangles over the peer and its graphic
    // children: those leave them alone.
    std::vector<TRect> covered;
    for (X11Peer* child : peer.Children())
        if (!child->IsGraphic() && child->State().visible)
            covered.push_back(child->FormRect());
    canvas.SetCovered(covered);
    if (canvas.Meets(inside)) {
        peer.Paint(canvas, area);
        // Graphic controls (they have no children) on the peer, under the windowed ones.
        for (X11Peer* child : peer.Children())
            if (child->IsGraphic() && child->State().visible) {
                TRect childArea = child->FormRect();
                canvas.SetClip(Intersection(inside, childArea));
                if (canvas.Meets(canvas.Clip()))
                    child->Paint(canvas, childArea);
            }
    }
    // Then the windowed ones, in making order.
    for (X11Peer* child : peer.Children())
        if (!child->IsGraphic() && child->State().visible)
            PaintTree(*child, canvas, inside);
}

void X11Form::PaintArea(const X11Damage& paint, const X11Damage& copy)
{
    Display* d = platform_.Server().XDisplay();
    if (ring_.Rotated())
        for (const TRect& r : paint.Rects())
            if (Intersection(r, ring_.Area()) == ring_.Area()) {
                ring_.Reset(ring_.Area()); // painted whole: its rows may as well be in order
                break;
            }
    if (!paint.Empty()) {
        X11Canvas canvas(platform_, back_, gc_, draw_);
        // One pass for each shift the damage is kept at.
        for (int i = 0; i < ring_.ShiftCount(); ++i) {
            const int shift = ring_.Shift(i);
            std::vector<TRect> damage;
            for (const TRect& r : paint.Rects())
                for (const X11RowRing::Piece& piece : ring_.Pieces(r))
                    if (piece.shift == shift)
                        damage.push_back(piece.window);
            if (damage.empty())
                continue;
            canvas.SetShift(shift);
            canvas.SetDamage(std::move(damage));
            PaintTree(*this, canvas, TRect{0, 0, bufferWidth_, bufferHeight_});
        }
    }
    XSetClipMask(d, gc_, None);
    for (const TRect& r : copy.Rects())
        CopyOut(r);
}

void X11Form::CopyOut(const TRect& r)
{
    Display* d = platform_.Server().XDisplay();
    for (const X11RowRing::Piece& piece : ring_.Pieces(r)) {
        const TRect& w = piece.window;
        XCopyArea(d, back_, window_, gc_, w.Left, w.Top + piece.shift, static_cast<unsigned>(w.Width()),
                  static_cast<unsigned>(w.Height()), w.Left, w.Top);
    }
}

void X11Form::ScrollBuffer(const TRect& area, int dy)
{
    if (ring_.Area() != area) {
        // The rows of the part that scrolled before are put in order by painting them again.
        if (ring_.Rotated())
            platform_.Loop().Invalidate(ring_.Area());
        ring_.Reset(area);
    }
    ring_.Scrolled(dy);
}

} // namespace vcl::platform::x11
