#pragma once
// The Windows desktop through the native API, and the one place that makes its peers.
//
// Everything runs on the GUI thread in one GetMessageW loop (Win32MessageLoop); nothing polls,
// and the only timers are the tooltip control's own while the pointer rests on a control with a
// hint. The screen is Win32Display's, the mouse Win32Input's, the keys Win32Keyboard's, the
// application window, taskbar, shell and message box Win32Desktop's, the fonts Win32Fonts', what
// assistive technology is told Win32Accessibility's.
#include "../Platform.h"
#include "Win32Accessibility.h"
#include "Win32Api.h"
#include "Win32Desktop.h"
#include "Win32Display.h"
#include "Win32Input.h"
#include "Win32MessageLoop.h"

#include <memory>
#include <string>

namespace vcl::platform::win32 {

class Win32Fonts;

class Win32Platform final : public Platform {
public:
    static constexpr const wchar_t* kControlClass = L"VclWin32Control";
    static constexpr const wchar_t* kApplicationClass = L"VclWin32Application";

    Win32Platform();
    ~Win32Platform() override;

    TSize ScreenSize() override { return display_.ScreenSize(); }
    int ScreenPixelsPerInch() override { return display_.PixelsPerInch(); }
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) override
    {
        return display_.ClientSizeFor(normalBounds, state);
    }
    TSize TextExtent(const FontSpec& font, std::string_view text) override;
    // A form, or a control in a windowed parent; an unknown kind, or a control without one,
    // is an Exception.
    std::unique_ptr<Peer> CreatePeer(ControlState&& state, Peer* parent, PeerSink& sink) override;
    void ShowMessageBox(NativeHandle, const AnsiString& caption, const AnsiString& text, MessageIcon icon) override
    {
        desktop_.ShowMessageBox(caption, text, icon);
    }
    void ShellOpen(const ShellOpenRequest& request) override { desktop_.ShellOpen(request); }
    std::string ExecutablePath() override;
    // STARTUPINFO's wShowWindow when the launcher set STARTF_USESHOWWINDOW.
    int StartupShowCommand() override;
    void Run() override { loop_.Run(); }
    void Quit() override { loop_.Quit(); }
    TRGB SystemColor(TColor color) override { return display_.SystemColor(color); }
    void RequestFlush() override;
    AccessibilityBridge* Accessibility() override { return accessibility_.Listening(); }

    void SetApplicationTitle(const AnsiString& title) { desktop_.SetApplicationTitle(title); }

    // For the peers and the loop.
    Win32Display& Display() { return display_; }
    Win32Desktop& Desktop() { return desktop_; }
    Win32Input& Input() { return input_; }
    Win32Fonts& Fonts() { return *fonts_; }
    Win32Accessibility& Access() { return accessibility_; }
    void FirstFrameOut() { desktop_.FirstFrameOut(); }

private:
    std::unique_ptr<Win32Fonts> fonts_;
    Win32Display display_;
    Win32Input input_;
    Win32Desktop desktop_;
    Win32MessageLoop loop_;
    Win32Accessibility accessibility_;
};

} // namespace vcl::platform::win32
