#include "X11Platform.h"

#include "../Cp1252.h"
#include "X11Fonts.h"
#include "X11Form.h"
#include "X11Hint.h"
#include "X11Label.h"
#include "X11MessageBox.h"
#include "X11PageControl.h"
#include "X11Panel.h"
#include "X11SelectionClient.h"
#include "X11Shape.h"
#include "X11StaticText.h"
#include "X11TabSheet.h"
#include "X11TopLevel.h"
#include "X11Memo.h"

#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vcl::platform::x11 {

namespace {

const char* const kAtomNames[] = {
#define READER_X11_ATOM_NAME(name) #name,
    READER_X11_ATOMS(READER_X11_ATOM_NAME)
#undef READER_X11_ATOM_NAME
};

// Protocol errors about windows that went away (a requestor, a probe) are no reason to end.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Starts program with one argument, detached: a child that forks the program and exits at once,
// so the program has no parent to wait for it and leaves no zombie, and the GUI waits only for
// that first child.
void StartDetached(const char* program, const std::string& argument)
{
    std::vector<char> arg(argument.begin(), argument.end());
    arg.push_back('\0');
    char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
    pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            setsid();
            execvp(program, argv);
        }
        _exit(0);
    }
    if (child > 0)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
}

TRect Intersect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return TRect{};
    return r;
}

bool Empty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool Contains(const TRect& r, int x, int y) { return x >= r.Left && y >= r.Top && x < r.Right && y < r.Bottom; }

bool WantsHint(const ControlState& s) { return s.showHint && !s.hint.empty(); }

// The property's 32-bit items, or nothing.
std::vector<long> Cardinals(Display* display, Window window, Atom property, Atom type, long count)
{
    std::vector<long> values;
    Atom actual = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actual, &format, &n, &after, &data) ==
            Success &&
        data && format == 32) {
        const auto* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + n);
    }
    if (data)
        XFree(data);
    return values;
}

} // namespace

X11Platform::X11Platform() = default;

X11Platform::~X11Platform()
{
    hint_.reset();
    selectionClient_.reset();
    if (!display_)
        return;
    if (ic_)
        XDestroyIC(ic_);
    if (im_)
        XCloseIM(im_);
    fonts_.reset();
    XCloseDisplay(display_);
}

void X11Platform::EnsureDisplay()
{
    if (display_)
        return;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw X11DisplayError("cannot open the X display: DISPLAY is not set");
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        throw X11DisplayError(std::string("cannot open the X display \"") + name + "\"");
    XSetErrorHandler(IgnoreError);
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    visual_ = DefaultVisual(display_, screen_);
    colormap_ = DefaultColormap(display_, screen_);
    depth_ = DefaultDepth(display_, screen_);
    XInternAtoms(display_, const_cast<char**>(kAtomNames), atomCount, False, atoms_);
}

X11Fonts& X11Platform::Fonts()
{
    if (!fonts_) {
        EnsureDisplay();
        fonts_ = std::make_unique<X11Fonts>(display_, screen_, ScreenPixelsPerInch());
    }
    return *fonts_;
}

TSize X11Platform::ScreenSize()
{
    EnsureDisplay();
    return TSize{DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
}

int X11Platform::ScreenPixelsPerInch()
{
    if (pixelsPerInch_ > 0)
        return pixelsPerInch_;
    EnsureDisplay();
    if (const char* dpi = XGetDefault(display_, "Xft", "dpi")) {
        double value = std::strtod(dpi, nullptr);
        if (value > 0 && value < 10000)
            pixelsPerInch_ = static_cast<int>(std::lround(value));
    }
    if (pixelsPerInch_ <= 0) {
        int millimetres = DisplayWidthMM(display_, screen_);
        if (millimetres > 0)
            pixelsPerInch_ = static_cast<int>(std::lround(DisplayWidth(display_, screen_) * 25.4 / millimetres));
    }
    if (pixelsPerInch_ <= 0)
        pixelsPerInch_ = 96;
    return pixelsPerInch_;
}

bool X11Platform::HasWindowManager()
{
    if (windowManager_ < 0) {
        EnsureDisplay();
        // An EWMH window manager names its check window on the root, and the window names itself.
        Atom check = atoms_[atom_NET_SUPPORTING_WM_CHECK];
        std::vector<long> a = Cardinals(display_, root_, check, XA_WINDOW, 1);
        Window child = a.empty() ? 0 : static_cast<Window>(a[0]);
        std::vector<long> b = child ? Cardinals(display_, child, check, XA_WINDOW, 1) : std::vector<long>();
        windowManager_ = child && !b.empty() && static_cast<Window>(b[0]) == child ? 1 : 0;
    }
    return windowManager_ == 1;
}

TRect X11Platform::WorkArea()
{
    TSize screen = ScreenSize();
    TRect area{0, 0, screen.cx, screen.cy};
    if (!HasWindowManager())
        return area;
    std::vector<long> v = Cardinals(display_, root_, atoms_[atom_NET_WORKAREA], XA_CARDINAL, 4);
    if (v.size() >= 4 && v[2] > 0 && v[3] > 0)
        area = TRect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
                     static_cast<int>(v[1] + v[3])};
    return area;
}

X11Platform::Frame X11Platform::WindowFrame()
{
    if (frameKnown_)
        return frame_;
    frameKnown_ = true;
    if (!HasWindowManager())
        return frame_;
    frame_ = Frame{1, 1, 25, 1}; // the usual frame when the window manager does not say
    std::vector<long> supported = Cardinals(display_, root_, atoms_[atom_NET_SUPPORTED], XA_ATOM, 4096);
    Atom request = atoms_[atom_NET_REQUEST_FRAME_EXTENTS];
    if (std::find(supported.begin(), supported.end(), static_cast<long>(request)) == supported.end())
        return frame_;
    // Ask for the frame of a window that is never mapped, and wait briefly for the answer
    // without taking any other event from the queue.
    Window probe = XCreateSimpleWindow(display_, root_, 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(display_, probe, PropertyChangeMask);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = probe;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display_);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    for (;;) {
        XEvent event;
        if (XCheckTypedWindowEvent(display_, probe, PropertyNotify, &event)) {
            if (event.xproperty.atom == atoms_[atom_NET_FRAME_EXTENTS])
                break;
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    std::vector<long> v = Cardinals(display_, probe, atoms_[atom_NET_FRAME_EXTENTS], XA_CARDINAL, 4);
    if (v.size() == 4)
        frame_ = Frame{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    XDestroyWindow(display_, probe);
    return frame_;
}

bool X11Platform::NormalFrameSeen(Window window)
{
    std::vector<long> v = Cardinals(display_, window, atoms_[atom_NET_FRAME_EXTENTS], XA_CARDINAL, 4);
    if (v.size() != 4)
        return false;
    Frame seen{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    frameKnown_ = true;
    if (seen.left == frame_.left && seen.right == frame_.right && seen.top == frame_.top && seen.bottom == frame_.bottom)
        return false;
    frame_ = seen;
    return true;
}

TSize X11Platform::ClientSizeFor(const TRect& normalBounds, TWindowState state)
{
    EnsureDisplay();
    Frame frame = WindowFrame();
    if (state != wsMaximized)
        // The normal rectangle is the outer one, frame included, as on Windows.
        return TSize{std::max(1, normalBounds.Width() - frame.left - frame.right),
                     std::max(1, normalBounds.Height() - frame.top - frame.bottom)};
    // Maximised, window managers drop the borders and keep the title bar, less the border above
    // it; should this one keep more, the size it gives is reported once the window shows.
    TRect area = WorkArea();
    int titleBar = std::max(0, frame.top - frame.left);
    return TSize{std::max(1, area.Width()), std::max(1, area.Height() - titleBar)};
}

TSize X11Platform::TextExtent(const FontSpec& font, std::string_view text) { return Fonts().Measure(font, text); }

std::unique_ptr<Peer> X11Platform::CreatePeer(const ControlState& state, Peer* parent, PeerSink& sink)
{
    EnsureDisplay();
    if (state.kind == PeerKind::Form)
        return std::make_unique<X11Form>(*this, state, sink);
    auto* container = dynamic_cast<X11Peer*>(parent);
    if (!container)
        throw vcl::Exception("The control " + state.name + " has no parent that can hold it");
    switch (state.kind) {
    case PeerKind::Panel: return std::make_unique<X11Panel>(*this, state, container, sink);
    case PeerKind::Label: return std::make_unique<X11Label>(*this, state, container, sink);
    case PeerKind::PageControl: return std::make_unique<X11PageControl>(*this, state, container, sink);
    case PeerKind::TabSheet: return std::make_unique<X11TabSheet>(*this, state, container, sink);
    case PeerKind::Memo: return std::make_unique<X11Memo>(*this, state, container, sink);
    case PeerKind::StaticText: return std::make_unique<X11StaticText>(*this, state, container, sink);
    case PeerKind::Shape: return std::make_unique<X11Shape>(*this, state, container, sink);
    case PeerKind::Form: break;
    }
    throw vcl::Exception("The control " + state.name + " is of a kind this platform cannot show");
}

void X11Platform::ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                                 MessageIcon icon)
{
    EnsureDisplay();
    DismissHint();
    X11MessageBox box(*this, static_cast<Window>(owner), caption, text, icon);
    ++modal_;
    pressed_ = nullptr;
    try {
        box.Run();
    } catch (...) {
        --modal_;
        throw;
    }
    --modal_;
}

void X11Platform::ShellOpen(const ShellOpenRequest& request)
{
    std::string target = Cp1252ToUtf8(request.file);
    StartDetached(target.rfind("mailto:", 0) == 0 ? "xdg-email" : "xdg-open", target);
}

std::string X11Platform::ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return std::string();
    return Utf8ToCp1252(std::string_view(buffer.data(), static_cast<size_t>(n)));
}

void X11Platform::Run()
{
    EnsureDisplay();
    quit_ = false;
    RunUntil([this] { return quit_; });
}

void X11Platform::Quit() { quit_ = true; }

TRGB X11Platform::SystemColor(TColor color)
{
    // The classic Windows scheme.
    switch (static_cast<std::uint32_t>(color) & 0xFFu) {
    case 0: return TRGB{212, 208, 200};  // clScrollBar
    case 1: return TRGB{58, 110, 165};   // clBackground
    case 2: return TRGB{10, 36, 106};    // clActiveCaption
    case 3: return TRGB{128, 128, 128};  // clInactiveCaption
    case 4: return TRGB{212, 208, 200};  // clMenu
    case 5: return TRGB{255, 255, 255};  // clWindow
    case 6: return TRGB{0, 0, 0};        // clWindowFrame
    case 7: return TRGB{0, 0, 0};        // clMenuText
    case 8: return TRGB{0, 0, 0};        // clWindowText
    case 9: return TRGB{255, 255, 255};  // clCaptionText
    case 12: return TRGB{128, 128, 128}; // clAppWorkSpace
    case 13: return TRGB{10, 36, 106};   // clHighlight
    case 14: return TRGB{255, 255, 255}; // clHighlightText
    case 16: return TRGB{128, 128, 128}; // clBtnShadow
    case 17: return TRGB{128, 128, 128}; // clGrayText
    case 18: return TRGB{0, 0, 0};       // clBtnText
    case 20: return TRGB{255, 255, 255}; // clBtnHighlight
    case 21: return TRGB{64, 64, 64};    // cl3DDkShadow
    case 23: return TRGB{0, 0, 0};       // clInfoText
    case 24: return TRGB{255, 255, 225}; // clInfoBk
    default: return TRGB{212, 208, 200}; // clBtnFace, borders, cl3DLight
    }
}

const XftColor& X11Platform::Color(TRGB rgb)
{
    std::uint32_t key = (static_cast<std::uint32_t>(rgb.r) << 16) | (rgb.g << 8) | rgb.b;
    auto it = colors_.find(key);
    if (it != colors_.end())
        return it->second;
    XRenderColor value{static_cast<unsigned short>(rgb.r * 257), static_cast<unsigned short>(rgb.g * 257),
                       static_cast<unsigned short>(rgb.b * 257), 0xFFFF};
    XftColor color{};
    if (!XftColorAllocValue(display_, visual_, colormap_, &value, &color))
        color.color = value;
    return colors_.emplace(key, color).first->second;
}

void X11Platform::SetWindowTitle(Window window, std::string_view cp1252, bool iconName)
{
    std::string latin1;
    for (char32_t c : Cp1252ToUtf32(cp1252))
        latin1.push_back(c < 256 ? static_cast<char>(c) : '?');
    const auto* bytes = reinterpret_cast<const unsigned char*>(latin1.data());
    const int size = static_cast<int>(latin1.size());
    XChangeProperty(display_, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, size);
    if (iconName)
        XChangeProperty(display_, window, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace, bytes, size);
    std::string utf8 = Cp1252ToUtf8(cp1252);
    XChangeProperty(display_, window, atoms_[atom_NET_WM_NAME], atoms_[atomUTF8_STRING], 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

void X11Platform::SetWindowType(Window window, X11Atom type)
{
    long pid = getpid();
    XChangeProperty(display_, window, atoms_[atom_NET_WM_PID], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    Atom value = atoms_[type];
    XChangeProperty(display_, window, atoms_[atom_NET_WM_WINDOW_TYPE], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
}

void X11Platform::SetCursor(Window window, TCursor cursor)
{
    if (!window)
        return;
    if (cursor == crDefault || cursor == crArrow) {
        XUndefineCursor(display_, window);
        return;
    }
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
        Cursor c = XcursorLibraryLoadCursor(display_, name);
        if (!c)
            c = XCreateFontCursor(display_, shape);
        it = cursors_.emplace(cursor, c).first;
    }
    XDefineCursor(display_, window, it->second);
}

void X11Platform::SetFocus(X11Peer* peer)
{
    if (peer == focus_)
        return;
    X11Peer* before = focus_;
    focus_ = peer;
    if (before)
        before->FocusChanged(false);
    if (focus_ == peer && peer)
        peer->FocusChanged(true);
}

void X11Platform::MoveFocus(bool forward)
{
    if (!form_)
        return;
    std::vector<X11Peer*> order;
    std::vector<X11Peer*> stack{form_};
    // Depth first in making order.
    std::function<void(X11Peer*)> walk = [&](X11Peer* p) {
        if (p != form_ && (!p->State().visible))
            return;
        if (p->AcceptsFocus())
            order.push_back(p);
        for (X11Peer* c : p->Children())
            walk(c);
    };
    walk(form_);
    if (order.empty())
        return;
    auto it = std::find(order.begin(), order.end(), focus_);
    size_t i = 0;
    if (it == order.end())
        i = forward ? 0 : order.size() - 1;
    else
        i = (static_cast<size_t>(it - order.begin()) + (forward ? 1 : order.size() - 1)) % order.size();
    SetFocus(order[i]);
}

bool X11Platform::FirstKey(XEvent& e)
{
    if (imTried_ || !firstFrame_)
        return false;
    imTried_ = true;
    // Keys and the input method follow the user's character set; nothing else of the locale.
    std::setlocale(LC_CTYPE, "");
    OpenInputMethod();
    return InputContext() && XFilterEvent(&e, None);
}

void X11Platform::OpenInputMethod()
{
    if (im_ || !display_)
        return;
    if (XSupportsLocale())
        XSetLocaleModifiers("");
    im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    if (!im_) {
        XSetLocaleModifiers("@im=local");
        im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    }
    if (!im_) {
        XSetLocaleModifiers("@im=");
        im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    }
    if (!im_) {
        // None is running yet: take the first that starts.
        if (!imCallbackSet_)
            XRegisterIMInstantiateCallback(display_, nullptr, nullptr, nullptr, InputMethodInstantiated,
                                           reinterpret_cast<XPointer>(this));
        imCallbackSet_ = true;
        return;
    }
    if (imCallbackSet_) {
        XUnregisterIMInstantiateCallback(display_, nullptr, nullptr, nullptr, InputMethodInstantiated,
                                         reinterpret_cast<XPointer>(this));
        imCallbackSet_ = false;
    }
    XIMCallback destroyed{reinterpret_cast<XPointer>(this), InputMethodDestroyed};
    XSetIMValues(im_, XNDestroyCallback, &destroyed, nullptr);
}

void X11Platform::InputMethodInstantiated(Display*, XPointer self, XPointer)
{
    auto* platform = reinterpret_cast<X11Platform*>(self);
    platform->OpenInputMethod();
    if (platform->focus_)
        platform->InputContext();
}

void X11Platform::InputMethodDestroyed(XIM, XPointer self, XPointer)
{
    // The input method server went away: its objects are gone; reopen when one comes back.
    auto* platform = reinterpret_cast<X11Platform*>(self);
    platform->im_ = nullptr;
    platform->ic_ = nullptr;
    XRegisterIMInstantiateCallback(platform->display_, nullptr, nullptr, nullptr, InputMethodInstantiated, self);
    platform->imCallbackSet_ = true;
}

XIC X11Platform::InputContext()
{
    if (ic_ || !im_ || !form_ || !form_->Window())
        return ic_;
    Window window = form_->Window();
    ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window, XNFocusWindow,
                    window, nullptr);
    if (ic_) {
        unsigned long filter = 0;
        XGetICValues(ic_, XNFilterEvents, &filter, nullptr);
        XWindowAttributes attributes;
        if (filter && XGetWindowAttributes(display_, window, &attributes))
            XSelectInput(display_, window, attributes.your_event_mask | static_cast<long>(filter));
        XSetICFocus(ic_);
    }
    return ic_;
}

void X11Platform::SetInputSpot(int x, int y)
{
    if (!ic_)
        return;
    XPoint spot{static_cast<short>(x), static_cast<short>(y)};
    XVaNestedList list = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
    XSetICValues(ic_, XNPreeditAttributes, list, nullptr);
    XFree(list);
}

void X11Platform::SetSelectionClient(std::unique_ptr<X11SelectionClient> client)
{
    selectionClient_ = std::move(client);
}

Window X11Platform::SelectionWindow()
{
    if (!selectionWindow_) {
        EnsureDisplay();
        selectionWindow_ = XCreateSimpleWindow(display_, root_, -10, -10, 1, 1, 0, 0, 0);
        XSelectInput(display_, selectionWindow_, PropertyChangeMask);
    }
    return selectionWindow_;
}

unsigned X11Platform::AddTimer(int delayMs, std::function<void()> callback)
{
    unsigned id = nextTimer_++;
    if (nextTimer_ == 0)
        nextTimer_ = 1;
    timers_.push_back(Timer{id, std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, delayMs)),
                            std::move(callback)});
    return id;
}

void X11Platform::CancelTimer(unsigned id)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
                  timers_.end());
}

void X11Platform::RunTimers()
{
    auto now = std::chrono::steady_clock::now();
    for (;;) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due <= now; });
        if (it == timers_.end())
            return;
        std::function<void()> callback = std::move(it->callback);
        timers_.erase(it);
        callback();
    }
}

int X11Platform::MillisecondsToNextTimer()
{
    if (timers_.empty())
        return -1;
    auto now = std::chrono::steady_clock::now();
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                    return a.due < b.due;
                })->due;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::max<long long>(0, ms + 1));
}

void X11Platform::RegisterForm(X11Form* form)
{
    if (!form_ || !form)
        form_ = form;
}

void X11Platform::UnregisterPeer(X11Peer* peer)
{
    if (hover_ == peer)
        hover_ = nullptr;
    if (pressed_ == peer)
        pressed_ = nullptr;
    if (focus_ == peer)
        focus_ = nullptr;
    ForgetHint(peer);
    if (form_ == peer) {
        form_ = nullptr;
        hover_ = pressed_ = focus_ = nullptr;
        if (ic_) {
            XDestroyIC(ic_);
            ic_ = nullptr;
        }
    }
}

void X11Platform::PeerChanged(X11Peer* peer)
{
    auto gone = [](X11Peer* p) { return p && !p->Showing(); };
    if (gone(focus_)) {
        X11Peer* before = focus_;
        focus_ = nullptr;
        before->FocusChanged(false);
    }
    if (gone(pressed_))
        pressed_ = nullptr;
    if (hover_ == peer || gone(hover_) || (peer && peer->Showing()))
        RefreshPointer();
}

void X11Platform::AddTopLevel(Window window, X11TopLevel* topLevel) { topLevels_.emplace_back(window, topLevel); }

void X11Platform::RemoveTopLevel(Window window)
{
    topLevels_.erase(std::remove_if(topLevels_.begin(), topLevels_.end(),
                                    [window](const auto& entry) { return entry.first == window; }),
                     topLevels_.end());
}

void X11Platform::Invalidate(const TRect& formRect)
{
    if (!form_)
        return;
    TRect r = Intersect(formRect, TRect{0, 0, form_->BufferWidth(), form_->BufferHeight()});
    if (Empty(r))
        return;
    if (Empty(damage_))
        damage_ = r;
    else
        damage_ = TRect{std::min(damage_.Left, r.Left), std::min(damage_.Top, r.Top), std::max(damage_.Right, r.Right),
                        std::max(damage_.Bottom, r.Bottom)};
}

void X11Platform::PointerEnteredHint(const X11Peer* owner, const AnsiString& hint)
{
    if (owner == hintOwner_)
        return;
    ForgetHint(hintOwner_);
    hintOwner_ = owner;
    hintDismissed_ = false;
    std::string text = hint;
    hintTimer_ = AddTimer(hintPauseMs, [this, text] {
        hintTimer_ = 0;
        if (!hint_)
            hint_ = std::make_unique<X11Hint>(*this);
        hint_->Appear(text, pointerRootX_, pointerRootY_);
        hintTimer_ = AddTimer(hintHidePauseMs, [this] {
            hintTimer_ = 0;
            if (hint_)
                hint_->Conceal();
        });
    });
}

void X11Platform::ForgetHint(const void* owner)
{
    if (!owner || owner != hintOwner_)
        return;
    DismissHint();
    hintOwner_ = nullptr;
}

void X11Platform::DismissHint()
{
    if (hintTimer_)
        CancelTimer(hintTimer_);
    hintTimer_ = 0;
    if (hint_)
        hint_->Conceal();
    hintDismissed_ = true;
}

X11Peer* X11Platform::PeerAt(X11Peer& peer, int x, int y)
{
    const auto& children = peer.Children();
    // Windowed controls lie over graphic ones; among each, later siblings over earlier.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            X11Peer* child = *it;
            if (child->IsGraphic() != (pass == 1) || !child->State().visible)
                continue;
            if (Contains(child->FormRect(), x, y))
                return PeerAt(*child, x, y);
        }
    return &peer;
}

void X11Platform::SetHover(X11Peer* peer, int x, int y)
{
    if (peer != hover_) {
        X11Peer* before = hover_;
        hover_ = peer;
        if (before) {
            ForgetHint(before);
            before->PointerLeave();
        }
        if (hover_ != peer)
            return;
        if (peer) {
            peer->PointerEnter();
            if (hover_ == peer && WantsHint(peer->State()))
                PointerEnteredHint(peer, peer->State().hint);
        }
        if (hover_ != peer)
            return;
    }
    TCursor cursor = crDefault;
    if (peer) {
        TRect r = peer->FormRect();
        cursor = peer->CursorAt(x - r.Left, y - r.Top);
    }
    if (form_ && cursor != shownCursor_) {
        shownCursor_ = cursor;
        SetCursor(form_->Window(), cursor);
    }
}

void X11Platform::RefreshPointer()
{
    if (!form_ || pressed_ || pointerX_ < 0)
        return;
    SetHover(PeerAt(*form_, pointerX_, pointerY_), pointerX_, pointerY_);
}

void X11Platform::NoteTime(const XEvent& e)
{
    switch (e.type) {
    case KeyPress:
    case KeyRelease: lastTime_ = e.xkey.time; break;
    case ButtonPress:
    case ButtonRelease: lastTime_ = e.xbutton.time; break;
    case MotionNotify: lastTime_ = e.xmotion.time; break;
    case EnterNotify:
    case LeaveNotify: lastTime_ = e.xcrossing.time; break;
    case PropertyNotify: lastTime_ = e.xproperty.time; break;
    case SelectionClear: lastTime_ = e.xselectionclear.time; break;
    default: break;
    }
}

void X11Platform::DispatchPointer(XEvent& e)
{
    if (!form_ || modal_)
        return;
    switch (e.type) {
    case MotionNotify: {
        pointerX_ = e.xmotion.x;
        pointerY_ = e.xmotion.y;
        pointerRootX_ = e.xmotion.x_root;
        pointerRootY_ = e.xmotion.y_root;
        X11Peer* target = pressed_;
        if (!target) {
            SetHover(PeerAt(*form_, pointerX_, pointerY_), pointerX_, pointerY_);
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
            SetHover(PeerAt(*form_, pointerX_, pointerY_), pointerX_, pointerY_);
        break;
    case LeaveNotify:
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
        X11Peer* target = pressed_ ? pressed_ : PeerAt(*form_, pointerX_, pointerY_);
        if (e.xbutton.button <= Button3)
            pressed_ = target;
        TRect r = target->FormRect();
        target->ButtonPressed(e.xbutton, pointerX_ - r.Left, pointerY_ - r.Top);
        break;
    }
    case ButtonRelease: {
        pointerX_ = e.xbutton.x;
        pointerY_ = e.xbutton.y;
        if (e.xbutton.button > Button3)
            break;
        X11Peer* target = pressed_ ? pressed_ : PeerAt(*form_, pointerX_, pointerY_);
        unsigned others = (Button1Mask | Button2Mask | Button3Mask) & ~(Button1Mask << (e.xbutton.button - 1));
        if (!(e.xbutton.state & others))
            pressed_ = nullptr;
        TRect r = target->FormRect();
        target->ButtonReleased(e.xbutton, pointerX_ - r.Left, pointerY_ - r.Top); // may destroy it
        RefreshPointer();
        break;
    }
    default: break;
    }
}

void X11Platform::DispatchKey(XEvent& e)
{
    if (!form_ || modal_)
        return;
    KeySym sym = XLookupKeysym(&e.xkey, 0);
    if (sym == XK_Tab || sym == XK_ISO_Left_Tab) {
        MoveFocus(!(e.xkey.state & ShiftMask) && sym != XK_ISO_Left_Tab);
        return;
    }
    if (focus_)
        focus_->KeyPressed(e.xkey);
}

void X11Platform::Dispatch(XEvent& e)
{
    NoteTime(e);
    switch (e.type) {
    case SelectionRequest:
        if (selectionClient_)
            selectionClient_->SelectionRequested(e.xselectionrequest);
        return;
    case SelectionNotify:
        if (selectionClient_)
            selectionClient_->SelectionNotified(e.xselection);
        return;
    case SelectionClear:
        if (selectionClient_)
            selectionClient_->SelectionCleared(e.xselectionclear);
        return;
    default: break;
    }
    Window window = e.xany.window;
    if (form_ && window == form_->Window()) {
        switch (e.type) {
        case MotionNotify:
        case EnterNotify:
        case LeaveNotify:
        case ButtonPress:
        case ButtonRelease: DispatchPointer(e); return;
        case KeyPress:
            if (FirstKey(e))
                return;
            DispatchKey(e);
            return;
        case FocusIn:
        case FocusOut:
            if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab || e.xfocus.detail == NotifyPointer)
                return;
            if (e.type == FocusIn)
                InputContext();
            if (ic_)
                (e.type == FocusIn ? XSetICFocus : XUnsetICFocus)(ic_);
            if (focus_)
                focus_->FocusChanged(e.type == FocusIn);
            return;
        default: form_->HandleEvent(e); return; // may destroy the form
        }
    }
    for (const auto& entry : topLevels_)
        if (entry.first == window) {
            entry.second->HandleEvent(e);
            return;
        }
    if (e.type == PropertyNotify && selectionClient_)
        selectionClient_->PropertyChanged(e.xproperty);
}

void X11Platform::Paint()
{
    if (!form_ || Empty(damage_) || !form_->Viewable())
        return;
    TRect area = damage_;
    damage_ = TRect{};
    form_->PaintArea(area);
    firstFrame_ = true;
}

void X11Platform::Flush()
{
    FlushIfRequested();
    Paint();
    if (display_)
        XFlush(display_);
}

void X11Platform::RunUntil(const std::function<bool()>& done)
{
    EnsureDisplay();
    while (!done()) {
        while (!done() && XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (XFilterEvent(&event, None))
                continue;
            Dispatch(event);
        }
        if (done())
            break;
        RunTimers();
        if (done())
            break;
        FlushIfRequested();
        if (done())
            break;
        Paint();
        XFlush(display_);
        if (XPending(display_) || !Empty(damage_))
            continue;
        int timeout = MillisecondsToNextTimer();
        if (timeout == 0)
            continue;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, timeout);
    }
}

} // namespace vcl::platform::x11
