#include "FltkForm.h"

#include "../Cp1252.h"
#include "FltkPaint.h"
#include "FltkPlatform.h"
#include "../IcoDecoder.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vcl::platform::fltk {

namespace {

// The smallest client area the user can drag the window to.
constexpr int kMinWidth = 120;
constexpr int kMinHeight = 40;

constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

} // namespace

FltkForm::FltkForm(FltkPlatform& platform, const ControlState& state, PeerSink& sink)
    : Fl_Double_Window(state.bounds.Left, state.bounds.Top, std::max(1, state.bounds.Width()),
                       std::max(1, state.bounds.Height())),
      FltkPeer(platform, state, nullptr, sink, *this)
{
    end();
    Fl_Group::current(nullptr);
    resizable(nullptr);
    box(FL_FLAT_BOX);
    callback(CloseBox, this);
    copy_label(Cp1252ToUtf8(state_.text).c_str());
    size_range(kMinWidth, kMinHeight);
    ApplyIcon();
}

FltkForm::~FltkForm()
{
    closing_ = true;
    DetachChildren(*this);
    if (shown())
        hide();
}

NativeHandle FltkForm::Handle() const { return static_cast<NativeHandle>(fl_xid(this)); }

void FltkForm::CloseBox(Fl_Widget*, void* self)
{
    // FLTK calls a window's callback for the close box and for Escape; only the first closes a
    // form, and only the layer decides whether it goes.
    if (Fl::event() == FL_CLOSE)
        static_cast<FltkForm*>(self)->sink_.PeerCloseRequested();
}

void FltkForm::ProgramResize(int x, int y, int w, int h)
{
    programResize_ = true;
    resize(x, y, std::max(1, w), std::max(1, h));
    programResize_ = false;
}

void FltkForm::PlaceNormal()
{
    const TRect& b = state_.bounds;
    ProgramResize(b.Left, b.Top, b.Width(), b.Height());
}

void FltkForm::resize(int x, int y, int w, int h)
{
    Fl_Double_Window::resize(x, y, w, h);
    if (programResize_) {
        // FLTK fixes the size range of a window without resizable() whenever the program
        // resizes it; this one stays resizable by the user.
        size_range(kMinWidth, kMinHeight);
        return;
    }
    // Only the sizes the X server reports count: FLTK also resizes when the window manager
    // merely reparents the window, with the size it had before.
    bool fromServer = fl_xevent && (fl_xevent->type == ConfigureNotify || fl_xevent->type == MapNotify);
    if (!opened_ || closing_ || !fromServer)
        return;
    bool firstMap = !mapped_ && fl_xevent->type == MapNotify;
    if (w != reportedClient_.cx || h != reportedClient_.cy) {
        reportedClient_ = TSize{w, h};
        sink_.PeerResized(w, h);
    }
    if (firstMap) {
        // The window manager rewrites its state property while it takes the window on; the
        // state counts from the moment the window shows.
        mapped_ = true;
        DesktopStateChanged();
    }
}

void FltkForm::Update(const ControlState& state, unsigned changed)
{
    state_ = state;
    if (changed & chText)
        copy_label(Cp1252ToUtf8(state_.text).c_str());
    if ((changed & chBounds) && (!opened_ || reportedState_ == wsNormal))
        PlaceNormal();
    if (changed & chLook) {
        if (state_.iconData != iconData_)
            ApplyIcon();
        if (opened_ && state_.windowState != reportedState_)
            Request(state_.windowState);
    }
    if ((changed & chVisible) && !state_.visible && shown()) {
        ownHide_ = true;
        hide();
        ownHide_ = false;
        opened_ = false;
        mapped_ = false;
    }
    redraw();
}

void FltkForm::ApplyIcon()
{
    iconData_ = state_.iconData;
    std::vector<IcoImage> pictures = DecodeIco(iconData_);
    std::vector<std::unique_ptr<Fl_RGB_Image>> images;
    std::vector<const Fl_RGB_Image*> list;
    for (const IcoImage& p : pictures) {
        images.push_back(std::make_unique<Fl_RGB_Image>(p.rgba.data(), p.width, p.height, 4));
        list.push_back(images.back().get());
    }
    // FLTK copies the pictures; an empty list leaves the window without an icon.
    icons(list.empty() ? nullptr : list.data(), static_cast<int>(list.size()));
}

void FltkForm::Show(TWindowState state)
{
    if (opened_) {
        Request(state);
        return;
    }
    Open(state);
}

void FltkForm::Open(TWindowState state)
{
    platform_.EnsureDisplay();
    reportedState_ = state;
    reportedClient_ = platform_.ClientSizeFor(state_.bounds, state);
    PlaceNormal();
    opened_ = true;
    if (state == wsMinimized) {
        iconize(); // FLTK maps a window not yet shown in the iconic state
        return;
    }
    if (state != wsMaximized) {
        show();
        return;
    }
    if (!platform_.HasWindowManager()) {
        // Nobody would maximise it: take the work area, which is what the layout expects.
        ProgramResize(Fl::x(), Fl::y(), Fl::w(), Fl::h());
        show();
        return;
    }
    // The window manager reads _NET_WM_STATE when it takes the window on; setting it before it
    // can look opens the window maximised at once, without a frame at the normal size first,
    // and keeps the normal rectangle as the one to restore. The server grab holds the window
    // manager back between the map request and the property.
    auto netState = static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE"));
    ::Atom maximized[2] = {static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE_MAXIMIZED_VERT")),
                           static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ"))};
    XGrabServer(fl_display);
    show();
    XChangeProperty(fl_display, fl_xid(this), netState, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(maximized), 2);
    XUngrabServer(fl_display);
    XFlush(fl_display);
}

void FltkForm::SendMaximized(bool on)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fl_xid(this);
    e.xclient.message_type = static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE"));
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? kStateAdd : kStateRemove;
    e.xclient.data.l[1] = static_cast<long>(platform_.InternAtom("_NET_WM_STATE_MAXIMIZED_VERT"));
    e.xclient.data.l[2] = static_cast<long>(platform_.InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ"));
    e.xclient.data.l[3] = 1; // a normal application asks
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(fl_display);
}

void FltkForm::Request(TWindowState state)
{
    if (!shown())
        return;
    if (state == wsMinimized) {
        iconize();
        return;
    }
    if (!visible())
        show(); // maps an iconified window again
    if (!platform_.HasWindowManager()) {
        if (state == wsMaximized)
            ProgramResize(Fl::x(), Fl::y(), Fl::w(), Fl::h());
        else
            PlaceNormal();
        return;
    }
    SendMaximized(state == wsMaximized);
}

void FltkForm::DesktopStateChanged()
{
    TWindowState state = wsNormal;
    if (!visible()) {
        state = wsMinimized;
    } else {
        ::Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        auto netState = static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE"));
        auto vert = static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE_MAXIMIZED_VERT"));
        auto horz = static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ"));
        auto hidden = static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE_HIDDEN"));
        bool isVert = false, isHorz = false, isHidden = false;
        if (XGetWindowProperty(fl_display, fl_xid(this), netState, 0, 64, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            data && format == 32) {
            const auto* atoms = reinterpret_cast<const ::Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                isVert = isVert || atoms[i] == vert;
                isHorz = isHorz || atoms[i] == horz;
                isHidden = isHidden || atoms[i] == hidden;
            }
        }
        if (data)
            XFree(data);
        state = isHidden ? wsMinimized : (isVert && isHorz) ? wsMaximized : wsNormal;
    }
    if (state == reportedState_)
        return;
    reportedState_ = state;
    sink_.PeerWindowStateChanged(state);
}

int FltkForm::handle(int event)
{
    switch (event) {
    case 0: {
        // An X event FLTK has no use for; a change of the window manager's state property is
        // how maximising and restoring show.
        int taken = Fl_Double_Window::handle(event);
        if (mapped_ && !closing_ && fl_xevent && fl_xevent->type == PropertyNotify &&
            fl_xevent->xproperty.window == fl_xid(this) &&
            fl_xevent->xproperty.atom == static_cast<::Atom>(platform_.InternAtom("_NET_WM_STATE")))
            DesktopStateChanged();
        return taken;
    }
    case FL_SHOW:
    case FL_HIDE: {
        int taken = Fl_Double_Window::handle(event);
        if (mapped_ && !ownHide_ && !closing_)
            DesktopStateChanged();
        return taken;
    }
    default:
        return HandleAsContainer(event);
    }
}

void FltkForm::draw()
{
    if (damage() & ~FL_DAMAGE_CHILD)
        FillRect(0, 0, w(), h(), ColorToRGB(platform_, state_.color));
    draw_children();
}

} // namespace vcl::platform::fltk
