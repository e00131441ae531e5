/*
 * Creates the application window and the tooltip on demand and ties the main form to them. The
 * first form shown while no main form is set becomes the main form; its state changes are then
 * passed to the application window until it reports itself gone. Where the host frames the
 * windows, that link is never made and forms get no owner.
 */
#include "Win32Desktop.h"

#include "Win32AppWindow.h"
#include "Win32Hint.h"
#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

Win32Desktop::Win32Desktop(Win32Platform& platform) : platform_(platform)
{
    icon_ = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
}

Win32Desktop::~Win32Desktop()
{
    // The order matters: the tooltip is made with the application window as its owner, so it goes
    // first. Left to the members' reverse declaration order, the application window would be
    // destroyed before it.
    hint_.reset();
    appWindow_.reset();
}

void Win32Desktop::ShowMessageBox(const AnsiString& caption, const AnsiString& text, MessageIcon icon)
{
    UINT type = MB_OK;
    switch (icon) {
    case MessageIcon::Error: type |= MB_ICONERROR; break;
    case MessageIcon::Warning: type |= MB_ICONWARNING; break;
    case MessageIcon::Information: type |= MB_ICONINFORMATION; break;
    case MessageIcon::None: break;
    }
    MessageBoxW(ApplicationWindow(), W(Wide(text)), W(Wide(caption)), type);
}

void Win32Desktop::ShellOpen(const ShellOpenRequest& request)
{
    // The shell is loaded on the first link followed: linked in, its DLLs would load with the
    // program and slow its start.
    using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    // A failed lookup leaves the pointer null, so the next call tries again. The library is never
    // freed, which keeps the stored pointer valid.
    if (!shellExecute_) {
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        shellExecute_ = shell ? reinterpret_cast<void (*)()>(GetProcAddress(shell, "ShellExecuteA")) : nullptr;
        if (!shellExecute_)
            return;
    }
    reinterpret_cast<ShellExecuteFn>(shellExecute_)(reinterpret_cast<HWND>(request.owner), request.operation.c_str(),
                                                    request.file.c_str(), request.parameters, request.directory,
                                                    request.showCommand);
}

void Win32Desktop::SetApplicationTitle(const AnsiString& title)
{
    // Kept even without a window: ApplicationWindow passes it on when it creates one later.
    title_ = Wide(title);
    if (appWindow_ && appWindow_->Window())
        SetWindowTextW(appWindow_->Window(), W(title_));
}

HWND Win32Desktop::ApplicationWindow()
{
    if (!appWindow_)
        appWindow_ = std::make_unique<Win32AppWindow>(platform_, title_, icon_);
    return appWindow_->Window();
}

HWND Win32Desktop::FormOwner() { return HostFramesWindows() ? nullptr : ApplicationWindow(); }

bool Win32Desktop::HostFramesWindows()
{
    // -1 means not looked up yet; the answer, 0 or 1, is then kept for the life of the object.
    if (hostFrames_ < 0) {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        bool wine = ntdll && GetProcAddress(ntdll, "wine_get_version");
        // Wine's X11 driver gives the desktop window an X window of its own, under this
        // property, only in its virtual desktop (started by `explorer /desktop=...` or set in
        // the registry); on the X root it has none.
        hostFrames_ = wine && !GetPropW(GetDesktopWindow(), L"__wine_x11_whole_window") ? 1 : 0;
    }
    return hostFrames_ == 1;
}

Win32Hint& Win32Desktop::Hint()
{
    if (!hint_)
        hint_ = std::make_unique<Win32Hint>(platform_.hintPauseMs, platform_.hintHidePauseMs);
    // A hint asked for before the first frame exists only as an object; FirstFrameOut makes its
    // window.
    if (firstFrameOut_ && !hint_->Made())
        hint_->Make(ApplicationWindow());
    return *hint_;
}

void Win32Desktop::FirstFrameOut()
{
    firstFrameOut_ = true;
    if (hint_)
        hint_->Make(ApplicationWindow());
}

void Win32Desktop::MainFormShowing(Win32Form* form, TWindowState state)
{
    if (HostFramesWindows())
        return;
    // Called for its side effect: it guarantees that appWindow_ is set for the lines below.
    ApplicationWindow();
    if (appWindow_->MainForm())
        return;
    appWindow_->SetMainForm(form);
    appWindow_->Appear(state == wsMinimized);
}

void Win32Desktop::MainFormStateChanged(Win32Form* form, TWindowState state)
{
    // Forms other than the main one fail this test, so their minimising leaves the taskbar entry
    // alone.
    if (appWindow_ && appWindow_->MainForm() == form)
        appWindow_->FollowForm(state == wsMinimized);
}

void Win32Desktop::FormGone(Win32Form* form)
{
    // The application window does not own the form and would otherwise keep calling a destroyed
    // one.
    if (appWindow_ && appWindow_->MainForm() == form)
        appWindow_->SetMainForm(nullptr);
}

} // namespace vcl::platform::win32
