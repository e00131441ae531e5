#pragma once
// The desktop's services: the opener for addresses (xdg-open, xdg-email for mailto:), the
// program file's path, the colour scheme, the message box and the hint window's timing.
#include "../Platform.h"

#include <memory>
#include <string>

namespace vcl::platform::x11 {

class X11Hint;
class X11Peer;
class X11Platform;

class X11Desktop {
public:
    explicit X11Desktop(X11Platform& platform);
    // The hint window goes (the display is still open).
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // Hands the target to xdg-open (xdg-email for mailto:), detached, without a shell.
    void ShellOpen(const ShellOpenRequest& request);
    // The program file's path in Windows-1252 (converted from the file system's UTF-8).
    std::string ExecutablePath();
    // The classic Windows scheme.
    TRGB SystemColor(TColor color) const;
    // How a focused text area's caret blinks: the desktop's XSETTINGS (Net/CursorBlink,
    // Net/CursorBlinkTime, Gtk/CursorBlinkTimeout, with GTK's defaults for the ones it leaves
    // out), read once. Without a settings manager the caret stays steady, as xterm's does.
    struct CaretBlink {
        int halfPeriodMs = 0; // 0: steady
        int timeoutMs = 0;    // after this long without input it stays shown
    };
    CaretBlink CaretBlinking();
    // Modal: runs the loop until the box is dismissed; the form takes no input meanwhile.
    void ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text, MessageIcon icon);

    // The pointer came to rest on owner, whose hint is text: the hint shows after the hint
    // pause, below the pointer, for the hide pause.
    void PointerEnteredHint(const X11Peer* owner, const AnsiString& hint);
    // owner is left or gone: its hint goes, shown or pending.
    void ForgetHint(const void* owner);
    // Any hint goes (a press, a message box); it shows again only when the pointer enters anew.
    void DismissHint();

private:
    X11Platform& platform_;
    std::unique_ptr<X11Hint> hint_; // made the first time a hint shows
    const void* hintOwner_ = nullptr; // not owned
    unsigned hintTimer_ = 0;
    AnsiString hintText_; // the pending hint's
    bool caretKnown_ = false;
    CaretBlink caret_;
};

} // namespace vcl::platform::x11
