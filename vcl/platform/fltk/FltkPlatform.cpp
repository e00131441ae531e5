#include "FltkPlatform.h"

#include "../Cp1252.h"
#include "FltkFonts.h"
#include "FltkForm.h"
#include "FltkHint.h"
#include "FltkLabel.h"
#include "FltkMemo.h"
#include "FltkMessageBox.h"
#include "FltkPageControl.h"
#include "FltkPanel.h"
#include "FltkShape.h"
#include "FltkStaticText.h"
#include "FltkTabSheet.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/filename.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vcl::platform::fltk {

namespace {

TRGB FlColor(Fl_Color color)
{
    unsigned char r = 0, g = 0, b = 0;
    Fl::get_color(color, r, g, b);
    return TRGB{r, g, b};
}

TRGB Scaled(TRGB c, int num, int den)
{
    return TRGB{static_cast<std::uint8_t>(c.r * num / den), static_cast<std::uint8_t>(c.g * num / den),
                static_cast<std::uint8_t>(c.b * num / den)};
}

TRGB Between(TRGB a, TRGB b)
{
    return TRGB{static_cast<std::uint8_t>((a.r + b.r) / 2), static_cast<std::uint8_t>((a.g + b.g) / 2),
                static_cast<std::uint8_t>((a.b + b.b) / 2)};
}

// Starts program with one argument, detached as fl_open_uri does it: a child that forks the
// program and exits at once, so the program has no parent to wait for it and leaves no zombie,
// and the GUI waits only for that first child.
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

} // namespace

FltkPlatform::FltkPlatform() : fonts_(std::make_unique<FltkFonts>()) {}

FltkPlatform::~FltkPlatform() = default;

void FltkPlatform::EnsureDisplay()
{
    if (displayReady_)
        return;
    displayReady_ = true;
    fl_open_display();
    Fl::get_system_colors();
    {
        // FLTK reads its options from a preferences file under $HOME the first time one is asked
        // for, and writes that file back each time. The reader keeps no settings, so while they
        // are read HOME names a place where nothing can be created. (Xlib found its
        // authority file through HOME already, above.)
        const char* home = std::getenv("HOME");
        std::string saved = home ? home : "";
        setenv("HOME", "/proc/self/no-preferences", 1);
        Fl_Tooltip::disable(); // hints are drawn and timed here, FLTK's own would show unasked
        if (home)
            setenv("HOME", saved.c_str(), 1);
        else
            unsetenv("HOME");
    }
    std::string exe = ExecutablePath();
    Fl_Window::default_xclass(fl_filename_name(exe.c_str()));
}

unsigned long FltkPlatform::InternAtom(const char* name)
{
    auto it = atoms_.find(name);
    if (it != atoms_.end())
        return it->second;
    EnsureDisplay();
    ::Atom atom = XInternAtom(fl_display, name, False);
    atoms_.emplace(name, atom);
    return atom;
}

FltkHint& FltkPlatform::Hint()
{
    if (!hint_) {
        EnsureDisplay();
        Fl_Group::current(nullptr);
        hint_ = std::make_unique<FltkHint>(*this);
    }
    return *hint_;
}

void FltkPlatform::ForgetHint(const void* owner)
{
    if (hint_)
        hint_->Leave(owner);
}

void FltkPlatform::DismissHint()
{
    if (hint_)
        hint_->Dismiss();
}

TSize FltkPlatform::ScreenSize()
{
    EnsureDisplay();
    int x, y, w, h;
    Fl::screen_xywh(x, y, w, h, 0);
    return TSize{w, h};
}

int FltkPlatform::ScreenPixelsPerInch()
{
    if (pixelsPerInch_ > 0)
        return pixelsPerInch_;
    EnsureDisplay();
    if (const char* dpi = XGetDefault(fl_display, "Xft", "dpi")) {
        double value = std::strtod(dpi, nullptr);
        if (value > 0 && value < 10000)
            pixelsPerInch_ = static_cast<int>(std::lround(value));
    }
    if (pixelsPerInch_ <= 0) {
        int millimetres = DisplayWidthMM(fl_display, fl_screen);
        if (millimetres > 0)
            pixelsPerInch_ =
                static_cast<int>(std::lround(DisplayWidth(fl_display, fl_screen) * 25.4 / millimetres));
    }
    if (pixelsPerInch_ <= 0)
        pixelsPerInch_ = 96;
    return pixelsPerInch_;
}

namespace {

// The one window a property names, or None.
Window WindowProperty(Display* display, Window window, ::Atom property)
{
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window result = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        result = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data));
    if (data)
        XFree(data);
    return result;
}

} // namespace

bool FltkPlatform::HasWindowManager()
{
    if (windowManager_ < 0) {
        EnsureDisplay();
        // An EWMH window manager names its check window on the root, and the window names itself.
        auto check = static_cast<::Atom>(InternAtom("_NET_SUPPORTING_WM_CHECK"));
        Window child = WindowProperty(fl_display, RootWindow(fl_display, fl_screen), check);
        windowManager_ = child != None && WindowProperty(fl_display, child, check) == child ? 1 : 0;
    }
    return windowManager_ == 1;
}

FltkPlatform::Frame FltkPlatform::WindowFrame()
{
    if (frameKnown_)
        return frame_;
    frameKnown_ = true;
    if (!HasWindowManager())
        return frame_;
    // The usual frame when the window manager does not say.
    frame_ = Frame{1, 1, 25, 1};

    Display* display = fl_display;
    Window root = RootWindow(display, fl_screen);
    auto request = static_cast<::Atom>(InternAtom("_NET_REQUEST_FRAME_EXTENTS"));
    auto extents = static_cast<::Atom>(InternAtom("_NET_FRAME_EXTENTS"));
    bool supported = false;
    {
        ::Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, root, static_cast<::Atom>(InternAtom("_NET_SUPPORTED")), 0, 4096, False,
                               XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            data && format == 32) {
            const auto* atoms = reinterpret_cast<const ::Atom*>(data);
            supported = std::find(atoms, atoms + count, request) != atoms + count;
        }
        if (data)
            XFree(data);
    }
    if (!supported)
        return frame_;

    // Ask for the frame of a window that is never mapped, and wait briefly for the answer
    // without taking any other event from FLTK's queue.
    Window probe = XCreateSimpleWindow(display, root, 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = probe;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    for (;;) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, probe, PropertyNotify, &event)) {
            if (event.xproperty.atom == extents)
                break;
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, probe, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        frame_ = Frame{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                       static_cast<int>(values[3])};
    }
    if (data)
        XFree(data);
    XDestroyWindow(display, probe);
    return frame_;
}

TSize FltkPlatform::ClientSizeFor(const TRect& normalBounds, TWindowState state)
{
    if (state != wsMaximized)
        return TSize{std::max(1, normalBounds.Width()), std::max(1, normalBounds.Height())};
    EnsureDisplay();
    // The window manager tells the frame of a normal window. Maximised, window managers drop
    // the borders and keep the title bar, less the border above it; should this one keep more,
    // the size it gives is reported once the window shows.
    Frame frame = WindowFrame();
    int titleBar = std::max(0, frame.top - frame.left);
    return TSize{std::max(1, Fl::w()), std::max(1, Fl::h() - titleBar)};
}

TSize FltkPlatform::TextExtent(const FontSpec& font, std::string_view text)
{
    EnsureDisplay();
    return fonts_->Measure(font, text);
}

std::unique_ptr<Peer> FltkPlatform::CreatePeer(const ControlState& state, Peer* parent, PeerSink& sink)
{
    EnsureDisplay();
    // FLTK adds a new widget to the "current" group if there is one; peers say where they go.
    Fl_Group::current(nullptr);
    if (state.kind == PeerKind::Form)
        return std::make_unique<FltkForm>(*this, state, sink);
    auto* container = dynamic_cast<FltkPeer*>(parent);
    if (!container || !container->Container())
        throw std::invalid_argument("The control " + state.name + " has no parent that can hold it");
    std::unique_ptr<Peer> peer;
    switch (state.kind) {
    case PeerKind::Panel: peer = std::make_unique<FltkPanel>(*this, state, container, sink); break;
    case PeerKind::Label: peer = std::make_unique<FltkLabel>(*this, state, container, sink); break;
    case PeerKind::PageControl: peer = std::make_unique<FltkPageControl>(*this, state, container, sink); break;
    case PeerKind::TabSheet: peer = std::make_unique<FltkTabSheet>(*this, state, container, sink); break;
    case PeerKind::Memo: peer = std::make_unique<FltkMemo>(*this, state, container, sink); break;
    case PeerKind::StaticText: peer = std::make_unique<FltkStaticText>(*this, state, container, sink); break;
    case PeerKind::Shape: peer = std::make_unique<FltkShape>(*this, state, container, sink); break;
    case PeerKind::Form: break;
    }
    Fl_Group::current(nullptr);
    return peer;
}

void FltkPlatform::ShowMessageBox(NativeHandle, const AnsiString& caption, const AnsiString& text, MessageIcon icon)
{
    EnsureDisplay();
    DismissHint();
    Fl_Group::current(nullptr);
    FltkMessageBox box(*this, caption, text, icon);
    box.RunModal();
}

void FltkPlatform::ShellOpen(const ShellOpenRequest& request)
{
    std::string target = Cp1252ToUtf8(request.file);
    char message[512] = "";
    if (fl_open_uri(target.c_str(), message, sizeof message))
        return;
    // fl_open_uri refuses schemes it does not know, the empty target among them; the shell
    // takes any target, so the desktop's opener gets it all the same.
    if (std::strncmp(message, "URI scheme", 10) == 0 || std::strncmp(message, "Bad URI", 7) == 0)
        StartDetached(target.rfind("mailto:", 0) == 0 ? "xdg-email" : "xdg-open", target);
}

std::string FltkPlatform::ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(n));
}

void FltkPlatform::Run()
{
    EnsureDisplay();
    while (!quit_)
        Fl::wait(1e20);
}

void FltkPlatform::Quit() { quit_ = true; }

TRGB FltkPlatform::SystemColor(TColor color)
{
    EnsureDisplay();
    TRGB face = FlColor(FL_BACKGROUND_COLOR);
    TRGB text = FlColor(FL_FOREGROUND_COLOR);
    const TRGB white{255, 255, 255};
    const TRGB black{0, 0, 0};
    switch (static_cast<std::uint32_t>(color) & 0xFFu) {
    case 0: return Between(face, white);          // clScrollBar
    case 1: return TRGB{0, 128, 128};             // clBackground, the desktop
    case 2: return FlColor(FL_SELECTION_COLOR);   // clActiveCaption
    case 3: return Scaled(face, 2, 3);            // clInactiveCaption
    case 5: return FlColor(FL_BACKGROUND2_COLOR); // clWindow
    case 6:                                       // clWindowFrame
    case 7:                                       // clMenuText
    case 8:                                       // clWindowText
    case 18: return text;                         // clBtnText
    case 9:                                       // clCaptionText
    case 14:                                      // clHighlightText
    case 20: return white;                        // clBtnHighlight
    case 12: return Scaled(face, 2, 3);           // clAppWorkSpace
    case 13: return FlColor(FL_SELECTION_COLOR);  // clHighlight
    case 16:                                      // clBtnShadow
    case 17: return Scaled(face, 2, 3);           // clGrayText
    case 21: return black;                        // cl3DDkShadow
    case 23: return black;                        // clInfoText
    case 24: return TRGB{255, 255, 225};          // clInfoBk
    default: return face;                         // clBtnFace, clMenu, borders, cl3DLight
    }
}

} // namespace vcl::platform::fltk
