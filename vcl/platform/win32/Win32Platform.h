#pragma once
// The Windows desktop through the native API, and the one place that makes its peers.
//
// Everything runs on the GUI thread in one GetMessageW loop; nothing polls, and the only timers
// are the tooltip control's own while the pointer rests on a control with a hint. The loop looks
// once whether its queue is empty (PeekMessageW), which is when the first frame is out, and then
// makes what that frame did not need: the tooltip, and under Wine the application window.
#include "../Platform.h"
#include "Win32Api.h"

#include <memory>
#include <string>

namespace vcl::platform::win32 {

class Win32AppWindow;
class Win32Fonts;
class Win32Form;
class Win32Hint;

class Win32Platform final : public Platform {
public:
    static constexpr const wchar_t* kControlClass = L"VclWin32Control";
    static constexpr const wchar_t* kApplicationClass = L"VclWin32Application";

    Win32Platform();
    // Destroys the tooltip and the application window; the forms are gone by then.
    ~Win32Platform() override;

    TSize ScreenSize() override;
    // LOGPIXELSY of the screen (the program is DPI aware).
    int ScreenPixelsPerInch() override;
    // Maximised: the primary work area less the caption (the frame hangs outside it). Otherwise
    // the client area of the normal outer rectangle.
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) override;
    TSize TextExtent(const FontSpec& font, std::string_view text) override;
    std::unique_ptr<Peer> CreatePeer(const ControlState& state, Peer* parent, PeerSink& sink) override;
    void ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                        MessageIcon icon) override;
    // ShellExecuteA with the request's arguments as they are; the outcome is not looked at.
    void ShellOpen(const ShellOpenRequest& request) override;
    std::string ExecutablePath() override;
    // STARTUPINFO's wShowWindow when the launcher set STARTF_USESHOWWINDOW.
    int StartupShowCommand() override;
    void Run() override;
    void Quit() override;
    TRGB SystemColor(TColor color) override;

    // The caption of the application window (the taskbar entry), Windows-1252.
    void SetApplicationTitle(const AnsiString& title);

    // For the peers.
    Win32Fonts& Fonts() { return *fonts_; }
    Win32Hint& Hint();
    HWND ApplicationWindow();
    HICON ApplicationIcon();
    // The owner of a form: the application window, so that the taskbar entry is that window's.
    // Under Wine none, and the application window is made once the first frame is out.
    HWND FormOwner();
    COLORREF SystemColorRef(TColor color);
    // A screen rectangle in the coordinates of SetWindowPlacement (relative to the work area).
    RECT ToWorkspace(const TRect& screen);
    // Wine's own export: under Wine an X window manager frames the windows.
    bool UnderWine();
    void MainFormShowing(Win32Form* form, TWindowState state);
    void MainFormStateChanged(Win32Form* form, TWindowState state);
    void FormGone(Win32Form* form);
    // Keeps the keyboard focus on a text area that shows, as the classic toolkit does: a form
    // that gets the focus passes it to its first text area, and a page switch takes it to the
    // new page's. Windows itself would leave it on a window that was hidden. Does nothing while
    // the form is not the active window or the focus is on a control that shows.
    void KeepFocusShown(HWND form);

private:
    void FirstIdle();

    std::unique_ptr<Win32Fonts> fonts_;
    std::unique_ptr<Win32Hint> hint_;           // made when a control first has a hint
    std::unique_ptr<Win32AppWindow> appWindow_; // made on first need
    WString title_;
    HICON icon_ = nullptr; // shared resource icon, not destroyed
    int pixelsPerInch_ = 0;
    int underWine_ = -1;
    void (*shellExecute_)() = nullptr; // shell32's ShellExecuteA, once loaded
    bool quit_ = false;
    bool idle_ = false; // the event loop has once found its queue empty
    Win32Form* waitingMainForm_ = nullptr; // under Wine, shown before the application window was made
};

} // namespace vcl::platform::win32
