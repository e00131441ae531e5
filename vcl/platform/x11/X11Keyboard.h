#pragma once
// The input method and its input context on the form's window. The input method is opened at
// the first key press after the first frame, and that key goes to it: the locale's compose table
// costs about 1 MB of memory and 10 ms, which a reader who only reads never pays. Keys and the
// input method follow the user's character set (LC_CTYPE), nothing else of the locale. When no
// input method is running the keys go through XLookupString, and the first one that starts is
// taken; one that goes away is forgotten and the next one taken again.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None

#include <X11/Xlib.h>

namespace vcl::platform::x11 {

class X11Platform;

class X11Keyboard {
public:
    explicit X11Keyboard(X11Platform& platform);
    // Destroys the input context and closes the input method (the display is still open).
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // A key press on the form: opens the input method if this is the first key after the first
    // frame; true when the input method took the key.
    bool FirstKey(XEvent& event);
    // The form window's input context, made on first need; null when no input method runs.
    XIC InputContext();
    // Where the caret is, in form client coordinates, for an input method that shows its own
    // window near it.
    void SetSpot(int x, int y);
    // The form's window gained or lost the X input focus.
    void WindowFocusChanged(bool focused);
    // The form's window goes: so does its input context.
    void FormGone();

private:
    void OpenInputMethod();
    static void InputMethodInstantiated(Display* display, XPointer self, XPointer callData);
    static void InputMethodDestroyed(XIM im, XPointer self, XPointer callData);

    X11Platform& platform_;
    XIM im_ = nullptr;
    XIC ic_ = nullptr;
    bool tried_ = false; // the first key press has opened the input method, or tried to
    bool callbackSet_ = false;
};

} // namespace vcl::platform::x11
