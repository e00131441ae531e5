#pragma once
// One native window and the one window procedure of the platform.
//
// Every window the platform makes, of its own classes or a system class it subclasses, has
// WindowProc as its procedure and its Win32Window in GWLP_USERDATA. WindowProc hands the message
// to OnMessage and is the only place that catches: what OnMessage throws goes to the platform's
// report and no exception unwinds into the system. OnMessage may lead to the object's
// destruction (a click handler can delete its control), so an override returns at once after
// anything that calls into the layer.
#include "Win32Api.h"

namespace vcl::platform::win32 {

class Win32Peer;
class Win32Platform;

class Win32Window {
public:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // The object of a window made by this platform, or null.
    static Win32Window* FromWindow(HWND hwnd);
    HWND Window() const { return hwnd_; }
    // The window as a control's peer, or null (the program has no run-time type information).
    virtual Win32Peer* AsPeer() { return nullptr; }

protected:
    explicit Win32Window(Win32Platform& platform) : platform_(platform) {}
    // Destroys the window, if there is one.
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // How a window of a system class is made: left to its own procedure, or subclassed to pass
    // through WindowProc first (which hands what it does not take to the class's own).
    enum class SystemClass { No, Native, Subclassed };
    // Makes the window. Any window made here is found again by FromWindow.
    HWND Make(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int w, int h,
              HWND parent, SystemClass system = SystemClass::No);
    void Destroy();
    virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    // What the window's class does with the message.
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
    bool OwnClass() const { return !native_; }

    Win32Platform& platform_;
    HWND hwnd_ = nullptr;
    WNDPROC original_ = nullptr; // a subclassed system class's procedure
    bool native_ = false;        // of a system class
    bool subclassed_ = false;
};

} // namespace vcl::platform::win32
