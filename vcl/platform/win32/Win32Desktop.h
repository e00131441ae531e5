#pragma once
// The program's place on the desktop: the application window and with it the taskbar entry, the
// owner of forms, message boxes and the tooltip; the message box; the shell's "open".
//
// Windows' arrangement, as the classic toolkit has it: the hidden application window, captioned
// with the application title, owns the main form; the one taskbar entry is the application
// window's, and minimising and restoring go through it. Wine's virtual desktop applies the same
// rules. Under Wine on an X window manager (HostFramesWindows) the manager lists every mapped
// top-level window and leaves owned ones off its task list: there the form stands unowned and
// is the one window listed; the application window is never shown.
#include "../Platform.h"
#include "Win32Api.h"

#include <memory>

namespace vcl::platform::win32 {

class Win32AppWindow;
class Win32Form;
class Win32Hint;
class Win32Platform;

class Win32Desktop {
public:
    explicit Win32Desktop(Win32Platform& platform);
    // Destroys the tooltip and the application window; the forms are gone by then.
    ~Win32Desktop();
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    // Owned by the application window, as every report of the program is.
    void ShowMessageBox(const AnsiString& caption, const AnsiString& text, MessageIcon icon);
    // ShellExecuteA with the request's arguments as they are; the outcome is not looked at.
    void ShellOpen(const ShellOpenRequest& request);

    // The caption of the application window (the taskbar entry), Windows-1252.
    void SetApplicationTitle(const AnsiString& title);
    HICON ApplicationIcon() const { return icon_; }
    HWND ApplicationWindow();
    // The owner of a form: the application window, or none where the host frames the windows.
    HWND FormOwner();
    // Under Wine outside its virtual desktop: an X window manager frames the windows, lists
    // them and restores them.
    bool HostFramesWindows();
    Win32Hint& Hint();

    void MainFormShowing(Win32Form* form, TWindowState state);
    void MainFormStateChanged(Win32Form* form, TWindowState state);
    void FormGone(Win32Form* form);
    // The first frame is out: the tooltip may be made now.
    void FirstFrameOut();

private:
    Win32Platform& platform_;
    std::unique_ptr<Win32Hint> hint_;           // made when a control first has a hint
    std::unique_ptr<Win32AppWindow> appWindow_; // made on first need
    WString title_;
    HICON icon_ = nullptr;             // shared resource icon, not destroyed
    int hostFrames_ = -1;              // HostFramesWindows, once looked up
    bool firstFrameOut_ = false;
    void (*shellExecute_)() = nullptr; // shell32's ShellExecuteA, once loaded
};

} // namespace vcl::platform::win32
