#pragma once
// The Linux desktop through FLTK 1.3 on X11, and the one place that makes its peers.
//
// The display is opened on first need, so a program that fails before showing anything never
// touches X. Everything runs on the GUI thread; nothing polls: the loop sleeps in select() on
// the X connection, and the only timers are a hint's while the pointer rests on a control.
#include "../Platform.h"

#include <map>
#include <memory>
#include <string>

namespace vcl::platform::fltk {

class FltkFonts;
class FltkHint;

class FltkPlatform final : public Platform {
public:
    FltkPlatform();
    ~FltkPlatform() override;

    TSize ScreenSize() override;
    // Xft.dpi if the desktop sets it, else the X screen's physical size, else 96.
    int ScreenPixelsPerInch() override;
    // Maximised: the primary screen's work area less the title bar the window manager keeps
    // on a maximised window (from _NET_FRAME_EXTENTS when it answers). Otherwise the normal
    // rectangle's size, which is the client size on X11.
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) override;
    TSize TextExtent(const FontSpec& font, std::string_view text) override;
    std::unique_ptr<Peer> CreatePeer(const ControlState& state, Peer* parent, PeerSink& sink) override;
    void ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                        MessageIcon icon) override;
    // Hands the target to xdg-open (xdg-email for mailto:), detached, without a shell.
    void ShellOpen(const ShellOpenRequest& request) override;
    std::string ExecutablePath() override;
    // X11 has no show command for a process.
    int StartupShowCommand() override { return kShowDefault; }
    void Run() override;
    void Quit() override;
    TRGB SystemColor(TColor color) override;

    // For the peers.
    void EnsureDisplay();
    FltkFonts& Fonts() { return *fonts_; }
    FltkHint& Hint();
    // The pointer left the control, or the control is going away.
    void ForgetHint(const void* owner);
    // A press hides the hint until the pointer enters a control again.
    void DismissHint();
    // An EWMH window manager runs (one that maximises through _NET_WM_STATE).
    bool HasWindowManager();
    unsigned long InternAtom(const char* name); // cached

private:
    struct Frame {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    Frame WindowFrame();

    std::unique_ptr<FltkFonts> fonts_;
    std::unique_ptr<FltkHint> hint_; // made when a hint first shows
    bool displayReady_ = false;
    bool quit_ = false;
    bool frameKnown_ = false;
    Frame frame_;
    int windowManager_ = -1;
    int pixelsPerInch_ = 0;
    std::map<std::string, unsigned long> atoms_;
};

} // namespace vcl::platform::fltk
