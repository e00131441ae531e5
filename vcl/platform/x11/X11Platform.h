#pragma once
// The Linux desktop straight on Xlib, Xft and fontconfig, and the one place that makes its peers.
//
// The parts, one job each: X11Display (the connection and what the server and the window
// manager say), X11EventLoop (events, timers, flush, paint), X11Input (pointer and keys to the
// peers), X11Keyboard (the input method), X11Desktop (opener, colours, message box, hint),
// X11Fonts, the selection client, and the accessibility bus's bridge (a11y/X11AtSpi, made with
// the form only when an assistive technology can be listening). The display is opened on first need (a program that fails
// before showing anything may still have to show its report). Everything runs on the GUI thread.
#include "../Platform.h"
#include "X11Display.h"
#include "X11EventLoop.h"

#include <memory>
#include <string>

namespace vcl::platform::x11 {

class X11AtSpi;
class X11Desktop;
class X11Fonts;
class X11Form;
class X11Input;
class X11Keyboard;
class X11Peer;
class X11Clipboard;
class X11SelectionClient;

class X11Platform final : public Platform {
public:
    X11Platform();
    // The parts go before the connection they use.
    ~X11Platform() override;

    // Opens the display, or throws X11DisplayError. Called by everything that needs the server.
    void EnsureDisplay();

    TSize ScreenSize() override;
    int ScreenPixelsPerInch() override;
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) override;
    TSize TextExtent(const FontSpec& font, std::string_view text) override;
    int TextHeight(const FontSpec& font) override;
    // A peer of the state's kind, or vcl::Exception naming the control when the kind is not one
    // this platform shows or the parent cannot hold it.
    std::unique_ptr<Peer> CreatePeer(ControlState&& state, Peer* parent, PeerSink& sink) override;
    void ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                        MessageIcon icon) override;
    void ShellOpen(const ShellOpenRequest& request) override;
    std::string ExecutablePath() override;
    int StartupShowCommand() override { return kShowDefault; }
    void Run() override;
    void Quit() override;
    TRGB SystemColor(TColor color) override;
    AccessibilityBridge* Accessibility() override;

    // The parts, for the peers and for each other.
    X11Display& Server() { return server_; }
    X11EventLoop& Loop() { return loop_; }
    X11Input& Input() { return *input_; }
    X11Keyboard& Keyboard() { return *keyboard_; }
    X11Desktop& Desktop() { return *desktop_; }
    X11Fonts& Fonts();
    TRGB RGB(TColor color) { return ColorToRGB(*this, color); }

    // The clipboard object, owned here, made by the first text area that needs it; the event
    // loop hands it the selection events.
    void SetClipboard(std::unique_ptr<X11Clipboard> clipboard);
    X11Clipboard* Clipboard() const { return clipboard_.get(); }
    X11SelectionClient* SelectionClient() const;

    // The accessibility bus's bridge, made with the form when an assistive technology can be
    // listening; null otherwise.
    X11AtSpi* AtSpi() const { return atSpi_.get(); }

    // The form (the first one made; the program has one), or null.
    X11Form* FormPeer() const { return form_; }
    void RegisterForm(X11Form* form);
    // A peer goes away: input, hint and input context forget it.
    void UnregisterPeer(X11Peer* peer);
    // A peer's visibility, bounds or look changed.
    void PeerChanged(X11Peer* peer);
    // The form's first frame has been sent: what waited for it (the pointer's shape, the
    // window's icon) is done now.
    void FirstFrameOut();

private:
    X11Display server_; // first: closed last
    X11EventLoop loop_;
    std::unique_ptr<X11Fonts> fonts_;
    std::unique_ptr<X11Input> input_;
    std::unique_ptr<X11Keyboard> keyboard_;
    std::unique_ptr<X11Clipboard> clipboard_;
    std::unique_ptr<X11Desktop> desktop_;
    std::unique_ptr<X11AtSpi> atSpi_;
    X11Form* form_ = nullptr; // not owned: the layer owns it
    bool quit_ = false;
};

} // namespace vcl::platform::x11
