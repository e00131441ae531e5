#include "Win32Platform.h"

#include "../../Exception.h"
#include "../Cp1252.h"
#include "Win32AppWindow.h"
#include "Win32Fonts.h"
#include "Win32Form.h"
#include "Win32Hint.h"
#include "Win32Label.h"
#include "Win32Memo.h"
#include "Win32PageControl.h"
#include "Win32Paint.h"
#include "Win32Panel.h"
#include "Win32Shape.h"
#include "Win32StaticText.h"
#include "Win32TabSheet.h"

namespace vcl::platform::win32 {

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;

void RegisterClass(const wchar_t* name, HICON icon)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // No CS_DBLCLKS: a quick second click on a link is a second click. A resized window is
    // painted whole: its frame and bevels follow its edges.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &Win32Window::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

} // namespace

Win32Platform::Win32Platform() : fonts_(std::make_unique<Win32Fonts>())
{
    icon_ = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    RegisterClass(kControlClass, nullptr);
    RegisterClass(kApplicationClass, icon_);
}

Win32Platform::~Win32Platform()
{
    hint_.reset();
    appWindow_.reset();
}

TSize Win32Platform::ScreenSize() { return TSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

int Win32Platform::ScreenPixelsPerInch()
{
    if (pixelsPerInch_ <= 0) {
        HDC screen = GetDC(nullptr);
        pixelsPerInch_ = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        if (pixelsPerInch_ <= 0)
            pixelsPerInch_ = 96;
    }
    return pixelsPerInch_;
}

TSize Win32Platform::ClientSizeFor(const TRect& normalBounds, TWindowState state)
{
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kFormStyle, FALSE, 0);
    if (state == wsMaximized) {
        RECT work{};
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
            work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // Maximised, the frame lies outside the work area on every side; the caption stays.
        int caption = -frame.top - frame.bottom;
        return TSize{std::max(1L, work.right - work.left), std::max(1L, work.bottom - work.top - caption)};
    }
    int w = normalBounds.Width() - (frame.right - frame.left);
    int h = normalBounds.Height() - (frame.bottom - frame.top);
    return TSize{std::max(0, w), std::max(0, h)};
}

TSize Win32Platform::TextExtent(const FontSpec& font, std::string_view text) { return fonts_->Measure(font, text); }

std::unique_ptr<Peer> Win32Platform::CreatePeer(const ControlState& state, Peer* parent, PeerSink& sink)
{
    if (state.kind == PeerKind::Form)
        return std::make_unique<Win32Form>(*this, state, sink);
    auto* container = static_cast<Win32Peer*>(parent);
    if (!container || !container->Window() || container->Windowless())
        throw Exception("The control " + state.name + " has no parent that can hold it");
    switch (state.kind) {
    case PeerKind::Panel: return std::make_unique<Win32Panel>(*this, state, container, sink);
    case PeerKind::Label: return std::make_unique<Win32Label>(*this, state, container, sink);
    case PeerKind::PageControl: return std::make_unique<Win32PageControl>(*this, state, container, sink);
    case PeerKind::TabSheet: return std::make_unique<Win32TabSheet>(*this, state, container, sink);
    case PeerKind::Memo: return std::make_unique<Win32Memo>(*this, state, container, sink);
    case PeerKind::StaticText: return std::make_unique<Win32StaticText>(*this, state, container, sink);
    case PeerKind::Shape: return std::make_unique<Win32Shape>(*this, state, container, sink);
    case PeerKind::Form: break;
    }
    return nullptr;
}

void Win32Platform::ShowMessageBox(NativeHandle, const AnsiString& caption, const AnsiString& text, MessageIcon icon)
{
    UINT type = MB_OK;
    switch (icon) {
    case MessageIcon::Error: type |= MB_ICONERROR; break;
    case MessageIcon::Warning: type |= MB_ICONWARNING; break;
    case MessageIcon::Information: type |= MB_ICONINFORMATION; break;
    case MessageIcon::None: break;
    }
    // Owned by the application window, as every report of the program is.
    MessageBoxW(ApplicationWindow(), W(Wide(text)), W(Wide(caption)), type);
}

void Win32Platform::ShellOpen(const ShellOpenRequest& request)
{
    // The shell is loaded on the first link followed: linked in, its DLLs would load with the
    // program and slow its start.
    using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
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

std::string Win32Platform::ExecutablePath()
{
    WString path(MAX_PATH, u'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, W(path), static_cast<DWORD>(path.size()));
        if (n == 0)
            return std::string();
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768)
            return std::string();
        path.resize(path.size() * 2);
    }
    return Utf16ToCp1252(path);
}

int Win32Platform::StartupShowCommand()
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    GetStartupInfoW(&si);
    if (!(si.dwFlags & STARTF_USESHOWWINDOW))
        return kShowDefault;
    // Windows would give a launcher's minimising command to the program's first ShowWindow, and
    // the classic program so starts minimised for any of them; the first show here is arranged
    // not to be replaced (Win32Form::Show), so the minimising commands all ask for a minimised
    // start. Wine's `start /min` sends SW_SHOWMINIMIZED, a shortcut set to run minimised 7.
    switch (si.wShowWindow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return kShowMinNoActive;
    default:
        return si.wShowWindow;
    }
}

void Win32Platform::Run()
{
    MSG msg;
    while (!quit_) {
        if (!idle_) {
            // The first time the queue is empty the first frame has been painted (and, under
            // Wine, handed to the X server): what it did not need is done now.
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                FirstIdle();
                continue;
            }
            if (msg.message == WM_QUIT)
                break;
        } else if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        FlushIfRequested();
    }
}

void Win32Platform::Quit()
{
    quit_ = true;
    PostQuitMessage(0);
}

TRGB Win32Platform::SystemColor(TColor color)
{
    COLORREF c = GetSysColor(static_cast<int>(static_cast<std::uint32_t>(color) & 0xFFu));
    return TRGB{GetRValue(c), GetGValue(c), GetBValue(c)};
}

COLORREF Win32Platform::SystemColorRef(TColor color) { return ToColorRef(SystemColor(color)); }

void Win32Platform::SetApplicationTitle(const AnsiString& title)
{
    title_ = Wide(title);
    if (appWindow_ && appWindow_->Window())
        SetWindowTextW(appWindow_->Window(), W(title_));
}

HWND Win32Platform::ApplicationWindow()
{
    if (!appWindow_)
        appWindow_ = std::make_unique<Win32AppWindow>(title_, icon_);
    return appWindow_->Window();
}

HICON Win32Platform::ApplicationIcon() { return icon_; }

HWND Win32Platform::FormOwner()
{
    // Under Wine the application window never reaches the X server (it has no size), and Wine
    // withdraws an owned window when it is minimised and leaves it off the taskbar: there the
    // form stands on its own and is the window the desktop lists.
    return UnderWine() ? nullptr : ApplicationWindow();
}

bool Win32Platform::UnderWine()
{
    if (underWine_ < 0) {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        underWine_ = ntdll && GetProcAddress(ntdll, "wine_get_version") ? 1 : 0;
    }
    return underWine_ == 1;
}

Win32Hint& Win32Platform::Hint()
{
    if (!hint_)
        hint_ = std::make_unique<Win32Hint>(hintPauseMs, hintHidePauseMs);
    if (idle_ && !hint_->Made())
        hint_->Make(ApplicationWindow());
    return *hint_;
}

void Win32Platform::FirstIdle()
{
    idle_ = true;
    if (Win32Form* form = waitingMainForm_) {
        waitingMainForm_ = nullptr;
        ApplicationWindow();
        if (!appWindow_->MainForm()) {
            appWindow_->SetMainForm(form);
            appWindow_->Appear(IsIconic(form->Window()) != FALSE);
        }
    }
    if (hint_)
        hint_->Make(ApplicationWindow());
}

RECT Win32Platform::ToWorkspace(const TRect& screen)
{
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{};
    return RECT{screen.Left - work.left, screen.Top - work.top, screen.Right - work.left, screen.Bottom - work.top};
}

namespace {

BOOL CALLBACK FindShownEdit(HWND child, LPARAM found)
{
    wchar_t name[8];
    if (IsWindowVisible(child) && GetClassNameW(child, name, 8) && lstrcmpiW(name, L"Edit") == 0) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void Win32Platform::KeepFocusShown(HWND form)
{
    if (!form || GetActiveWindow() != form || !IsWindowVisible(form))
        return;
    HWND focus = GetFocus();
    if (focus && focus != form && IsWindowVisible(focus))
        return;
    HWND edit = nullptr;
    EnumChildWindows(form, FindShownEdit, reinterpret_cast<LPARAM>(&edit));
    if (edit)
        SetFocus(edit);
}

void Win32Platform::MainFormShowing(Win32Form* form, TWindowState state)
{
    if (UnderWine() && !idle_) {
        // There the application window owns no form and never reaches the X server (FormOwner):
        // the first frame does not wait for it.
        if (!waitingMainForm_ && !(appWindow_ && appWindow_->MainForm()))
            waitingMainForm_ = form;
        return;
    }
    ApplicationWindow();
    if (appWindow_->MainForm())
        return;
    appWindow_->SetMainForm(form);
    appWindow_->Appear(state == wsMinimized);
}

void Win32Platform::MainFormStateChanged(Win32Form* form, TWindowState state)
{
    if (appWindow_ && appWindow_->MainForm() == form)
        appWindow_->FollowForm(state == wsMinimized);
}

void Win32Platform::FormGone(Win32Form* form)
{
    if (waitingMainForm_ == form)
        waitingMainForm_ = nullptr;
    if (appWindow_ && appWindow_->MainForm() == form)
        appWindow_->SetMainForm(nullptr);
}

} // namespace vcl::platform::win32
