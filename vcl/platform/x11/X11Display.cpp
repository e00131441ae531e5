#include "X11Display.h"

#include "../Cp1252.h"
#include "X11ProtocolError.h"
#include "X11TextCodec.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace vcl::platform::x11 {

namespace {

const char* const kAtomNames[] = {
#define READER_X11_ATOM_NAME(name) #name,
    READER_X11_ATOMS_AT_START(READER_X11_ATOM_NAME)
    READER_X11_ATOMS_LATER(READER_X11_ATOM_NAME)
#undef READER_X11_ATOM_NAME
};

// The one display whose errors the process-wide handler records (not owned).
X11Display* errorTarget = nullptr;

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

// How long the server has to answer the connection set-up. A local server answers in about a
// millisecond and one forwarded over ssh in well under a second; one that has said nothing for
// this long is hung, or is not an X server at all.
constexpr int kConnectBoundSeconds = 5;

// XOpenDisplay waits for the server's set-up reply without a bound, and Xlib offers no way to
// give it one. So a timer bounds it: should it fire while XOpenDisplay still waits, its handler
// says so on stderr, in the line the program gives for any display it cannot open, and ends the
// program at once. The handler never returns into Xlib, so nothing is left locked half-way
// through for later code to trip on (a jump out of the handler would leave that risk); it only
// writes and exits, which a handler may do. A probe of our own before XOpenDisplay would have to
// follow Xlib's every way of reaching a server. A thread to make the call while this one waits
// cost 160 KB of resident memory: the C library's pages that start and end a thread, its stack
// and a heap of its own.
char unreachableLine[320];
size_t unreachableLength = 0;

void GiveUpWaiting(int)
{
    ssize_t written = write(STDERR_FILENO, unreachableLine, unreachableLength);
    static_cast<void>(written);
    _exit(1);
}

Display* OpenWithin(const std::string& unreachable, int seconds)
{
    unreachableLength = std::min(unreachable.size() + 1, sizeof unreachableLine);
    std::copy_n(unreachable.data(), unreachableLength - 1, unreachableLine);
    unreachableLine[unreachableLength - 1] = '\n';
    struct sigaction giveUp {};
    giveUp.sa_handler = GiveUpWaiting;
    sigemptyset(&giveUp.sa_mask);
    struct sigaction before {};
    itimerval bound{{0, 0}, {seconds, 0}}, timerBefore{};
    // Delivered even if the program was started with the signal blocked.
    sigset_t alarm, maskBefore;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    const bool handled = sigaction(SIGALRM, &giveUp, &before) == 0;
    const bool unblocked = handled && sigprocmask(SIG_UNBLOCK, &alarm, &maskBefore) == 0;
    const bool timed = unblocked && setitimer(ITIMER_REAL, &bound, &timerBefore) == 0;
    Display* display = XOpenDisplay(nullptr);
    if (timed)
        setitimer(ITIMER_REAL, &timerBefore, nullptr);
    if (unblocked)
        sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
    if (handled)
        sigaction(SIGALRM, &before, nullptr);
    return display;
}

void SetText(Display* display, Window window, Atom property, Atom type, const std::string& bytes)
{
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

} // namespace

X11Display::~X11Display()
{
    if (!display_)
        return;
    if (errorTarget == this)
        errorTarget = nullptr;
    XCloseDisplay(display_);
}

void X11Display::Open()
{
    if (display_)
        return;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw X11DisplayError("cannot open the X display: DISPLAY is not set");
    std::string unreachable = std::string("cannot open the X display \"") + name + "\"";
    display_ = OpenWithin(unreachable, kConnectBoundSeconds);
    if (!display_)
        throw X11DisplayError(unreachable);
    errorTarget = this;
    XSetErrorHandler(OnError);
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    visual_ = DefaultVisual(display_, screen_);
    colormap_ = DefaultColormap(display_, screen_);
    depth_ = DefaultDepth(display_, screen_);
    XInternAtoms(display_, const_cast<char**>(kAtomNames), kAtomsAtStart, False, atoms_);
}

Atom X11Display::InternLater(X11Atom atom)
{
    if (!laterInterned_ && display_) {
        laterInterned_ = true;
        XInternAtoms(display_, const_cast<char**>(kAtomNames + kAtomsAtStart), atomCount - kAtomsAtStart, False,
                     atoms_ + kAtomsAtStart);
    }
    return atoms_[atom];
}

int X11Display::OnError(Display* display, XErrorEvent* event)
{
    X11Display* self = errorTarget;
    if (!self || self->display_ != display)
        return 0;
    if (event->error_code == BadWindow && self->goneWatcher_)
        self->goneWatcher_(event->resourceid);
    X11ProtocolError error{event->error_code, event->request_code, event->minor_code, event->resourceid};
    if (IsHarmless(error, self->FromLenientRequest(event->serial)))
        return 0;
    if (!self->error_.empty()) {
        ++self->moreErrors_;
        return 0;
    }
    // The request's name from Xlib's error database: a local file, no request to the server,
    // which a handler may not make.
    char name[80] = "";
    if (error.request < 128)
        XGetErrorDatabaseText(display, "XRequest", std::to_string(error.request).c_str(), "", name, sizeof name);
    self->error_ = Describe(error, name);
    return 0;
}

X11Display::LenientRequests::LenientRequests(X11Display& display)
    : display_(display), first_(NextRequest(display.display_))
{
}

X11Display::LenientRequests::~LenientRequests()
{
    display_.lenient_[display_.nextLenient_] = SerialRange{first_, NextRequest(display_.display_)};
    display_.nextLenient_ = (display_.nextLenient_ + 1) % kLenientRanges;
}

bool X11Display::FromLenientRequest(unsigned long serial) const
{
    for (const SerialRange& r : lenient_)
        if (serial >= r.first && serial < r.end)
            return true;
    return false;
}

std::string X11Display::TakeError()
{
    std::string error = std::move(error_);
    error_.clear();
    if (moreErrors_ > 0)
        error += " (and " + std::to_string(moreErrors_) + " more)";
    moreErrors_ = 0;
    return error;
}

TSize X11Display::ScreenSize() const { return TSize{DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)}; }

int X11Display::PixelsPerInch()
{
    if (pixelsPerInch_ > 0)
        return pixelsPerInch_;
    if (const char* dpi = XGetDefault(display_, "Xft", "dpi")) {
        double value = std::strtod(dpi, nullptr);
        if (value > 0 && value < 10000)
            pixelsPerInch_ = static_cast<int>(value + 0.5);
    }
    if (pixelsPerInch_ <= 0) {
        int millimetres = DisplayWidthMM(display_, screen_);
        if (millimetres > 0)
            pixelsPerInch_ = static_cast<int>(DisplayWidth(display_, screen_) * 25.4 / millimetres + 0.5);
    }
    if (pixelsPerInch_ <= 0)
        pixelsPerInch_ = 96;
    return pixelsPerInch_;
}

const XftColor& X11Display::Color(TRGB rgb)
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

bool X11Display::HasWindowManager()
{
    if (windowManager_ < 0) {
        // An EWMH window manager names its check window on the root, and the window names itself.
        Atom check = AtomOf(atom_NET_SUPPORTING_WM_CHECK);
        std::vector<long> a = Cardinals(display_, root_, check, XA_WINDOW, 1);
        Window child = a.empty() ? 0 : static_cast<Window>(a[0]);
        std::vector<long> b = child ? Cardinals(display_, child, check, XA_WINDOW, 1) : std::vector<long>();
        windowManager_ = child && !b.empty() && static_cast<Window>(b[0]) == child ? 1 : 0;
    }
    return windowManager_ == 1;
}

TRect X11Display::WorkArea()
{
    TSize screen = ScreenSize();
    TRect area{0, 0, screen.cx, screen.cy};
    if (!HasWindowManager())
        return area;
    std::vector<long> v = Cardinals(display_, root_, AtomOf(atom_NET_WORKAREA), XA_CARDINAL, 4);
    if (v.size() >= 4 && v[2] > 0 && v[3] > 0)
        area = TRect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
                     static_cast<int>(v[1] + v[3])};
    return area;
}

X11Display::Frame X11Display::WindowFrame()
{
    if (frameKnown_)
        return frame_;
    frameKnown_ = true;
    if (!HasWindowManager())
        return frame_;
    frame_ = Frame{1, 1, 25, 1}; // the usual frame when the window manager does not say
    std::vector<long> supported = Cardinals(display_, root_, AtomOf(atom_NET_SUPPORTED), XA_ATOM, 4096);
    Atom request = AtomOf(atom_NET_REQUEST_FRAME_EXTENTS);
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
            if (event.xproperty.atom == AtomOf(atom_NET_FRAME_EXTENTS))
                break;
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    std::vector<long> v = Cardinals(display_, probe, AtomOf(atom_NET_FRAME_EXTENTS), XA_CARDINAL, 4);
    if (v.size() == 4)
        frame_ = Frame{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    XDestroyWindow(display_, probe);
    return frame_;
}

bool X11Display::NormalFrameSeen(Window window)
{
    std::vector<long> v = Cardinals(display_, window, AtomOf(atom_NET_FRAME_EXTENTS), XA_CARDINAL, 4);
    if (v.size() != 4)
        return false;
    Frame seen{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    frameKnown_ = true;
    if (seen.left == frame_.left && seen.right == frame_.right && seen.top == frame_.top && seen.bottom == frame_.bottom)
        return false;
    frame_ = seen;
    return true;
}

TSize X11Display::ClientSizeFor(const TRect& normalBounds, TWindowState state)
{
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

void X11Display::SetWindowTitle(Window window, std::string_view cp1252, bool iconName)
{
    std::u32string title = Cp1252ToUtf32(cp1252);
    const bool latin1 = FitsLatin1(title);
    const Atom type = latin1 ? XA_STRING : AtomOf(atomCOMPOUND_TEXT);
    const std::string bytes = latin1 ? ToLatin1(title) : ToCompoundText(title);
    SetText(display_, window, XA_WM_NAME, type, bytes);
    if (iconName)
        SetText(display_, window, XA_WM_ICON_NAME, type, bytes);
    SetText(display_, window, AtomOf(atom_NET_WM_NAME), AtomOf(atomUTF8_STRING), Cp1252ToUtf8(cp1252));
}

void X11Display::SetWindowType(Window window, X11Atom type)
{
    long pid = getpid();
    XChangeProperty(display_, window, AtomOf(atom_NET_WM_PID), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    Atom value = AtomOf(type);
    XChangeProperty(display_, window, AtomOf(atom_NET_WM_WINDOW_TYPE), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
}

} // namespace vcl::platform::x11
