#include "Win32AppWindow.h"

#include "Win32Form.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

namespace {

constexpr UINT kPassActivation = WM_APP + 2;

} // namespace

Win32AppWindow::Win32AppWindow(Win32Platform& platform, const WString& title, HICON icon) : Win32Window(platform)
{
    int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
    Make(0, Win32Platform::kApplicationClass, W(title), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
         nullptr);
    if (hwnd_ && icon) {
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

void Win32AppWindow::Appear(bool minimized)
{
    if (hwnd_ && !IsWindowVisible(hwnd_))
        ShowWindow(hwnd_, minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
}

void Win32AppWindow::FollowForm(bool minimized)
{
    if (!hwnd_ || following_ || (IsIconic(hwnd_) != FALSE) == minimized)
        return;
    following_ = true;
    ShowWindow(hwnd_, minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
    following_ = false;
}

LRESULT Win32AppWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SYSCOMMAND:
        switch (wp & 0xFFF0) {
        case SC_MINIMIZE:
            if (mainForm_ && !following_) {
                following_ = true;
                mainForm_->ApplicationMinimized();
                following_ = false;
            }
            break;
        case SC_RESTORE: {
            LRESULT result = Default(msg, wp, lp);
            if (mainForm_ && !following_) {
                following_ = true;
                mainForm_->ApplicationRestored();
                following_ = false;
            }
            return result;
        }
        case SC_CLOSE:
            if (mainForm_)
                mainForm_->Close();
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        if (mainForm_)
            mainForm_->Close();
        return 0;
    case WM_ACTIVATE:
        // Activated from the taskbar: the form is what the user works in. Passed on once this
        // activation is over; from inside it the system keeps the activation here. Activated
        // straight from the form while it shows, it is the button of the program in use that
        // was clicked, which minimises the program: Windows' taskbar sends SC_MINIMIZE itself
        // then, Wine's only activates the button's window.
        if (LOWORD(wp) != WA_INACTIVE) {
            HWND from = reinterpret_cast<HWND>(lp);
            if (mainForm_ && from == mainForm_->Window() && IsWindowVisible(from) && !IsIconic(from))
                PostMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            else
                PostMessageW(hwnd_, kPassActivation, 0, 0);
        }
        break;
    case kPassActivation:
        if (GetActiveWindow() == hwnd_ && mainForm_ && IsWindowVisible(mainForm_->Window()) &&
            !IsIconic(mainForm_->Window()))
            SetForegroundWindow(mainForm_->Window());
        return 0;
    default:
        break;
    }
    return Default(msg, wp, lp);
}

} // namespace vcl::platform::win32
