/*
 * Ties a native window to its C++ object and routes the window's messages to that object's
 * OnMessage. Make creates the window and records the object as a window property, which FromWindow
 * reads, and for windows that pass through WindowProc also in GWLP_USERDATA, which WindowProc
 * reads. Destroy takes both records away before the window itself goes. What OnMessage does not
 * take goes through Default to the saved system procedure, or to DefWindowProcW when there is
 * none.
 */
#include "Win32Window.h"

#include "Win32Platform.h"

namespace vcl::platform::win32 {

Win32Window::~Win32Window() { Destroy(); }

namespace {

// Marks the platform's windows; GWLP_WNDPROC cannot, since a tooltip subclasses its tools.
const wchar_t kObjectProperty[] = L"vcl.win32.object";

} // namespace

Win32Window* Win32Window::FromWindow(HWND hwnd)
{
    return hwnd ? static_cast<Win32Window*>(GetPropW(hwnd, kObjectProperty)) : nullptr;
}

HWND Win32Window::Make(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y,
                       int w, int h, HWND parent, SystemClass system)
{
    // With SystemClass::No the object travels as the creation parameter: WindowProc picks it up at
    // WM_NCCREATE and sets hwnd_, so OnMessage already runs for messages sent before this call
    // returns.
    HWND hwnd = CreateWindowExW(exStyle, className, text, style, x, y, w, h, parent, nullptr,
                                GetModuleHandleW(nullptr), system == SystemClass::No ? this : nullptr);
    if (!hwnd)
        return nullptr;
    hwnd_ = hwnd;
    native_ = system != SystemClass::No;
    SetPropW(hwnd, kObjectProperty, this);
    if (system == SystemClass::Subclassed) {
        subclassed_ = true;
        // The object is stored before the procedure is swapped: WindowProc sends a message without
        // an object to DefWindowProcW, and the system class would miss it.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    }
    return hwnd;
}

void Win32Window::Destroy()
{
    if (!hwnd_)
        return;
    HWND hwnd = hwnd_;
    // Cleared first, so a second Destroy, such as the destructor's after an explicit one, returns
    // at once.
    hwnd_ = nullptr;
    // Messages sent while the window goes no longer reach this object.
    RemovePropW(hwnd, kObjectProperty);
    if (OwnClass() || subclassed_)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // With its own procedure back, the system class handles WM_DESTROY and WM_NCDESTROY itself and
    // can free what it keeps for the window.
    if (subclassed_)
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    subclassed_ = false;
    original_ = nullptr;
    DestroyWindow(hwnd);
}

LRESULT Win32Window::Default(UINT msg, WPARAM wp, LPARAM lp)
{
    if (original_)
        return CallWindowProcW(original_, hwnd_, msg, wp, lp);
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT Win32Window::OnMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

LRESULT CALLBACK Win32Window::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // A message that comes before WM_NCCREATE, such as WM_GETMINMAXINFO, finds no object yet and
    // gets the default handling below.
    if (!self && msg == WM_NCCREATE) {
        self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        if (self) {
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    }
    if (!self)
        return DefWindowProcW(hwnd, msg, wp, lp);
    // The platform outlives its windows; self may not outlive the message.
    Win32Platform& platform = self->platform_;
    try {
        return self->OnMessage(msg, wp, lp);
    } catch (...) {
        // A paint that failed is not asked for again, before the report's own loop runs.
        if (msg == WM_PAINT)
            ValidateRect(hwnd, nullptr);
        platform.ReportCurrentException();
        return 0;
    }
}

} // namespace vcl::platform::win32
