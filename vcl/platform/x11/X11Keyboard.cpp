/*
 * Opens the X input method late and keeps one input context for the form's window. FirstKey sets
 * the locale, opens the method and makes the context; InputContext then hands back that same one
 * until FormGone or the loss of the server clears it. While no method can be opened, a callback
 * registered with Xlib waits for one to start.
 */
#include "X11Keyboard.h"

#include "X11Display.h"
#include "X11EventLoop.h"
#include "X11Form.h"
#include "X11Platform.h"

#include <clocale>

namespace vcl::platform::x11 {

X11Keyboard::X11Keyboard(X11Platform& platform) : platform_(platform) {}

X11Keyboard::~X11Keyboard()
{
    Display* display = platform_.Server().XDisplay();
    // The context goes before the method it was made from; the callback goes because it holds a
    // pointer to this object.
    if (ic_)
        XDestroyIC(ic_);
    if (im_)
        XCloseIM(im_);
    if (callbackSet_ && display)
        XUnregisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, InputMethodInstantiated,
                                         reinterpret_cast<XPointer>(this));
}

bool X11Keyboard::FirstKey(XEvent& e)
{
    if (tried_ || !platform_.Loop().FirstFrameShown())
        return false;
    tried_ = true;
    std::setlocale(LC_CTYPE, "");
    OpenInputMethod();
    // This key arrived before there was a context, so it is offered to the new one here; otherwise
    // the first key of a compose sequence would be missed.
    return InputContext() && XFilterEvent(&e, None);
}

void X11Keyboard::OpenInputMethod()
{
    Display* display = platform_.Server().XDisplay();
    if (im_ || !display)
        return;
    if (XSupportsLocale())
        XSetLocaleModifiers("");
    // Xlib picks the method by the locale modifiers in force at XOpenIM, so the fallbacks below
    // set them before trying again.
    im_ = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!im_) {
        XSetLocaleModifiers("@im=local");
        im_ = XOpenIM(display, nullptr, nullptr, nullptr);
    }
    if (!im_) {
        XSetLocaleModifiers("@im=");
        im_ = XOpenIM(display, nullptr, nullptr, nullptr);
    }
    if (!im_) {
        // None is running yet: take the first that starts.
        if (!callbackSet_)
            XRegisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, InputMethodInstantiated,
                                           reinterpret_cast<XPointer>(this));
        callbackSet_ = true;
        return;
    }
    if (callbackSet_) {
        XUnregisterIMInstantiateCallback(display, nullptr, nullptr, nullptr, InputMethodInstantiated,
                                         reinterpret_cast<XPointer>(this));
        callbackSet_ = false;
    }
    XIMCallback destroyed{reinterpret_cast<XPointer>(this), InputMethodDestroyed};
    XSetIMValues(im_, XNDestroyCallback, &destroyed, nullptr);
}

void X11Keyboard::InputMethodInstantiated(Display*, XPointer self, XPointer)
{
    auto* keyboard = reinterpret_cast<X11Keyboard*>(self);
    keyboard->platform_.Guard([keyboard] {
        keyboard->OpenInputMethod();
        keyboard->InputContext();
    });
}

void X11Keyboard::InputMethodDestroyed(XIM, XPointer self, XPointer)
{
    // The input method server went away: its objects are gone; reopen when one comes back.
    auto* keyboard = reinterpret_cast<X11Keyboard*>(self);
    keyboard->platform_.Guard([keyboard, self] {
        // Xlib has already destroyed both objects, so the pointers are dropped without XDestroyIC
        // or XCloseIM.
        keyboard->im_ = nullptr;
        keyboard->ic_ = nullptr;
        XRegisterIMInstantiateCallback(keyboard->platform_.Server().XDisplay(), nullptr, nullptr, nullptr,
                                       InputMethodInstantiated, self);
        keyboard->callbackSet_ = true;
    });
}

XIC X11Keyboard::InputContext()
{
    X11Form* form = platform_.FormPeer();
    if (ic_ || !im_ || !form || !form->Window())
        return ic_;
    Window window = form->Window();
    ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window, XNFocusWindow,
                    window, nullptr);
    if (ic_) {
        // XSelectInput replaces this client's whole mask for the window, so the events the method
        // asks for are added to those already selected.
        unsigned long filter = 0;
        XGetICValues(ic_, XNFilterEvents, &filter, nullptr);
        XWindowAttributes attributes;
        if (filter && XGetWindowAttributes(platform_.Server().XDisplay(), window, &attributes))
            XSelectInput(platform_.Server().XDisplay(), window, attributes.your_event_mask | static_cast<long>(filter));
        XSetICFocus(ic_);
    }
    return ic_;
}

void X11Keyboard::SetSpot(int x, int y)
{
    if (!ic_)
        return;
    XPoint spot{static_cast<short>(x), static_cast<short>(y)};
    // The list holds the address of spot, which must therefore live until XSetICValues returns.
    XVaNestedList list = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
    XSetICValues(ic_, XNPreeditAttributes, list, nullptr);
    XFree(list);
}

void X11Keyboard::WindowFocusChanged(bool focused)
{
    if (focused)
        InputContext();
    if (ic_)
        (focused ? XSetICFocus : XUnsetICFocus)(ic_);
}

void X11Keyboard::FormGone()
{
    // im_ stays open: InputContext makes the next window's context from it.
    if (ic_)
        XDestroyIC(ic_);
    ic_ = nullptr;
}

} // namespace vcl::platform::x11
