#include "Win32Platform.h"

#include "../../Exception.h"
#include "../Cp1252.h"
#include "Win32Fonts.h"
#include "Win32Form.h"
#include "Win32Label.h"
#include "Win32Memo.h"
#include "Win32PageControl.h"
#include "Win32Panel.h"
#include "Win32Shape.h"
#include "Win32StaticText.h"
#include "Win32TabSheet.h"

namespace vcl::platform::win32 {

namespace {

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

Win32Platform::Win32Platform() : fonts_(std::make_unique<Win32Fonts>()), desktop_(*this), loop_(*this)
{
    RegisterClass(kControlClass, nullptr);
    RegisterClass(kApplicationClass, desktop_.ApplicationIcon());
}

Win32Platform::~Win32Platform() = default;

TSize Win32Platform::TextExtent(const FontSpec& font, std::string_view text) { return fonts_->Measure(font, text); }

std::unique_ptr<Peer> Win32Platform::CreatePeer(ControlState&& state, Peer* parent, PeerSink& sink)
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
    throw Exception("The control " + state.name + " is of a kind this platform cannot show");
}

void Win32Platform::RequestFlush()
{
    Platform::RequestFlush();
    loop_.RequestFlush();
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

} // namespace vcl::platform::win32
