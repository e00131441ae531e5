#include "Win32Form.h"

#include "Win32Display.h"
#include "Win32Paint.h"
#include "Win32Platform.h"

#include <algorithm>
#include <cstring>

namespace vcl::platform::win32 {

namespace {

int ShowCommandFor(TWindowState state)
{
    return state == wsMaximized ? SW_SHOWMAXIMIZED : state == wsMinimized ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;
}

unsigned Read16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long Read32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

// The image of the .ico file's directory closest to size x size, made into an icon; null if
// the file holds none that the system takes.
HICON IconFromFile(const std::string& file, int size)
{
    const auto* data = reinterpret_cast<const unsigned char*>(file.data());
    size_t n = file.size();
    if (n < 6 || Read16(data) != 0 || Read16(data + 2) != 1)
        return nullptr;
    unsigned count = Read16(data + 4);
    const unsigned char* best = nullptr;
    int bestDistance = 1 << 30;
    for (unsigned i = 0; i < count; ++i) {
        size_t at = 6 + 16 * static_cast<size_t>(i);
        if (at + 16 > n)
            break;
        const unsigned char* entry = data + at;
        int width = entry[0] ? entry[0] : 256;
        unsigned long bytes = Read32(entry + 8), offset = Read32(entry + 12);
        if (offset > n || bytes > n - offset || bytes == 0)
            continue;
        int distance = width > size ? width - size : size - width;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    if (!best)
        return nullptr;
    auto* bits = const_cast<unsigned char*>(data + Read32(best + 12));
    return CreateIconFromResourceEx(bits, Read32(best + 8), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
}

} // namespace

Win32Form::Win32Form(Win32Platform& platform, const ControlState& state, PeerSink& sink)
    : Win32Peer(platform, state, nullptr, sink)
{
    const TRect& b = state_.bounds;
    Make(0, Win32Platform::kControlClass, W(Wide(state_.text)), kFormStyle, b.Left, b.Top,
         std::max(0, b.Width()), std::max(0, b.Height()), platform_.Desktop().FormOwner());
    ApplyIcon();
}

Win32Form::~Win32Form()
{
    platform_.Desktop().FormGone(this);
    Destroy();
    if (bigIcon_)
        DestroyIcon(bigIcon_);
    if (smallIcon_)
        DestroyIcon(smallIcon_);
}

void Win32Form::ApplyIcon()
{
    iconData_ = state_.iconData;
    HICON big = IconFromFile(iconData_, GetSystemMetrics(SM_CXICON));
    HICON small = IconFromFile(iconData_, GetSystemMetrics(SM_CXSMICON));
    // A form without an icon of its own shows the application's.
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big ? big : platform_.Desktop().ApplicationIcon()));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small ? small : platform_.Desktop().ApplicationIcon()));
    if (bigIcon_)
        DestroyIcon(bigIcon_);
    if (smallIcon_)
        DestroyIcon(smallIcon_);
    bigIcon_ = big;
    smallIcon_ = small;
}

void Win32Form::PlaceNormal()
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(hwnd_, &wp))
        return;
    wp.rcNormalPosition = platform_.Display().ToWorkspace(state_.bounds);
    wp.flags = 0;
    SetWindowPlacement(hwnd_, &wp);
    const TRect& b = state_.bounds;
    normal_ = RECT{b.Left, b.Top, b.Right, b.Bottom};
}

void Win32Form::Update(const ControlState& state, unsigned changed)
{
    ControlState before = std::move(state_);
    state_ = state;
    if (changed & chText)
        SetWindowTextW(hwnd_, W(Wide(state_.text)));
    if ((changed & chBounds) && before.bounds != state_.bounds) {
        if (shown_) {
            PlaceNormal();
        } else {
            const TRect& b = state_.bounds;
            SetWindowPos(hwnd_, nullptr, b.Left, b.Top, b.Width(), b.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (changed & chLook) {
        if (state_.iconData != iconData_)
            ApplyIcon();
        if (shown_ && state_.windowState != reportedState_)
            Request(state_.windowState);
    }
    if ((changed & chVisible) && shown_ && !state_.visible) {
        ShowWindow(hwnd_, SW_HIDE);
        shown_ = false;
    }
    if (changed & (chColor | chFont))
        Invalidate();
    SyncHint();
}

void Win32Form::Show(TWindowState state)
{
    if (shown_) {
        Request(state);
        return;
    }
    // The first show. Windows may replace the show command of a program's first ShowWindow
    // with its launcher's (STARTUPINFO: 1 from Explorer, which would undo the maximised start).
    // It does so for an unowned window with a caption shown with SW_SHOWNORMAL or SW_SHOW (or
    // with SW_SHOWDEFAULT). Neither window here qualifies: this form is owned by the application
    // window (FormOwner), and that window has no caption and is shown with SW_SHOWNA; nor is
    // this form shown with one of those commands. The layer has already turned the launcher's 7
    // into wsMinimized, so the state here is the one to show. SetWindowPlacement gives the
    // restored rectangle and the state in one step, without a normal-sized frame first. Wine
    // does not apply the replacement at all.
    platform_.Desktop().MainFormShowing(this, state);
    shown_ = true;
    reportedState_ = state;
    reportedClient_ = platform_.Display().ClientSizeFor(state_.bounds, state);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    wp.showCmd = static_cast<UINT>(ShowCommandFor(state));
    wp.ptMinPosition = POINT{-1, -1};
    wp.ptMaxPosition = POINT{-1, -1};
    wp.rcNormalPosition = platform_.Display().ToWorkspace(state_.bounds);
    const TRect& b = state_.bounds;
    normal_ = RECT{b.Left, b.Top, b.Right, b.Bottom};
    if (state == wsMaximized && platform_.Desktop().HostFramesWindows()) {
        // An X window manager restores a window to where it was when it first appeared; one
        // that appears maximised would come back at the top left. Shown at its normal place
        // first, it comes back there. The layout stays the maximised one meanwhile.
        wp.showCmd = SW_SHOWNOACTIVATE;
        showing_ = true;
        SetWindowPlacement(hwnd_, &wp);
        showing_ = false;
        wp.showCmd = SW_SHOWMAXIMIZED;
    }
    SetWindowPlacement(hwnd_, &wp);
    if (state != wsMinimized) {
        SetForegroundWindow(hwnd_);
        UpdateWindow(hwnd_);
    }
}

void Win32Form::Request(TWindowState state)
{
    if (state == wsMinimized)
        SendMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else
        ShowWindow(hwnd_, state == wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void Win32Form::ApplicationMinimized()
{
    // The form goes with the application window, in the state it has, and comes back in it
    // when the application is restored. Hidden here rather than by the owner's minimising:
    // shown again by the owner's restore, Wine would bring a maximised form back at its
    // normal size.
    if (IsWindowVisible(hwnd_) && !IsIconic(hwnd_)) {
        hiddenWithApplication_ = true;
        ShowWindow(hwnd_, SW_HIDE);
    }
}

void Win32Form::ApplicationRestored()
{
    if (hiddenWithApplication_) {
        hiddenWithApplication_ = false;
        ShowWindow(hwnd_, IsZoomed(hwnd_) ? SW_SHOWMAXIMIZED : SW_SHOW);
    } else if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
    }
    SetForegroundWindow(hwnd_);
}

void Win32Form::Close() { SendMessageW(hwnd_, WM_CLOSE, 0, 0); }

LRESULT Win32Form::Sized(WPARAM kind, int width, int height)
{
    if (!shown_ || kind == SIZE_MAXHIDE || kind == SIZE_MAXSHOW)
        return 0;
    TWindowState state = kind == SIZE_MINIMIZED ? wsMinimized : kind == SIZE_MAXIMIZED ? wsMaximized : wsNormal;
    if (showing_)
        return 0; // the first step of a maximised first show under Wine
    bool stateChanged = state != reportedState_;
    // Activated while still minimised (restored from the taskbar), the form gave the focus to
    // nobody; now it shows, the focused control gets it.
    if (reportedState_ == wsMinimized && state != wsMinimized && GetActiveWindow() == hwnd_)
        GiveFocus();
    reportedState_ = state;
    bool resized = state != wsMinimized && !(TSize{width, height} == reportedClient_);
    if (resized)
        reportedClient_ = TSize{width, height};
    if (stateChanged)
        platform_.Desktop().MainFormStateChanged(this, state);
    PeerSink& sink = sink_;
    if (stateChanged)
        sink.PeerWindowStateChanged(state);
    if (resized)
        sink.PeerResized(width, height); // may lay out and touch peers; nothing of this after it
    return 0;
}

LRESULT Win32Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CLOSE:
        // The layer decides whether the form goes; the window is destroyed with its peer.
        sink_.PeerCloseRequested();
        return 0;
    case WM_ACTIVATE:
        // Activated and not minimised: the focused control gets the focus back (the default
        // would give it to the form's own window).
        if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
            GiveFocus();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // Given to the form's window from outside (the system, an X window manager): passed on
        // to the focused control, if there is one.
        if (focused_)
            GiveFocus();
        return 0;
    case WM_PAINT:
        if (PaintProbe)
            PaintProbe();
        break;
    case WM_SIZE:
        return Sized(wp, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
    case WM_WINDOWPOSCHANGED: {
        TWindowState was = reportedState_;
        LRESULT result = Default(msg, wp, lp); // sends WM_SIZE
        if (hwnd_ && shown_ && !IsIconic(hwnd_) && !IsZoomed(hwnd_)) {
            RECT now;
            GetWindowRect(hwnd_, &now);
            if (was == wsNormal)
                normal_ = now; // the user moved or sized the restored window
        }
        return result;
    }
    default:
        break;
    }
    return Win32Peer::OnMessage(msg, wp, lp);
}

void Win32Form::TakeFocus()
{
    focused_ = nullptr;
    if (GetActiveWindow() == hwnd_)
        GiveFocus();
}

void Win32Form::FocusChild(Win32Peer* child)
{
    focused_ = child;
    if (GetActiveWindow() == hwnd_ && !IsIconic(hwnd_))
        GiveFocus();
}

void Win32Form::ChildFocused(Win32Peer* child) { focused_ = child; }

void Win32Form::ChildGone(Win32Peer* child)
{
    if (focused_ == child)
        focused_ = nullptr;
}

void Win32Form::GiveFocus()
{
    HWND target = focused_ && focused_->Window() ? focused_->Window() : hwnd_;
    if (GetFocus() == target)
        return;
    movingFocus_ = true;
    SetFocus(target);
    movingFocus_ = false;
}

void Win32Form::PaintBackground(HDC dc, const RECT& client) { FillSolid(dc, client, Resolve(platform_, state_.color)); }

} // namespace vcl::platform::win32
