/*
 * Puts up a small text window near the pointer and keeps it drawn. The constructor creates the X
 * window unmapped and registers it with the event loop; Appear measures the text, places and maps
 * the window and draws at once. Expose events repeat the drawing from the kept text and size until
 * Conceal unmaps the window.
 */
#include "X11Hint.h"

#include "X11OffscreenFrame.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

constexpr int kPadX = 3;
constexpr int kPadY = 1;

} // namespace

X11Hint::X11Hint(X11Platform& platform) : platform_(platform)
{
    Display* d = platform_.Server().XDisplay();
    XSetWindowAttributes a{};
    // Keeps the window manager from framing or placing the window, so the position Appear computes
    // is the one used.
    a.override_redirect = True;
    a.save_under = True;
    a.background_pixel = platform_.Server().Pixel(platform_.SystemColor(clInfoBk));
    a.event_mask = ExposureMask;
    window_ = XCreateWindow(d, platform_.Server().Root(), 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWSaveUnder | CWBackPixel | CWEventMask, &a);
    Atom type = platform_.Server().AtomOf(atom_NET_WM_WINDOW_TYPE_TOOLTIP);
    XChangeProperty(d, window_, platform_.Server().AtomOf(atom_NET_WM_WINDOW_TYPE), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    platform_.Loop().AddTopLevel(window_, this);
}

X11Hint::~X11Hint()
{
    platform_.Loop().RemoveTopLevel(window_);
    XDestroyWindow(platform_.Server().XDisplay(), window_);
}

FontSpec X11Hint::Font() const
{
    FontSpec f;
    f.name = "MS Sans Serif";
    // Eight points in pixels, rounded by adding half of 72: at 96 pixels per inch, (768 + 36) / 72
    // gives 11, so the height is -11.
    f.height = -(8 * const_cast<X11Platform&>(platform_).ScreenPixelsPerInch() + 36) / 72;
    f.color = clInfoText;
    return f;
}

void X11Hint::Appear(const AnsiString& text, int rootX, int rootY)
{
    text_ = text;
    TSize extent = platform_.Fonts().Measure(Font(), text_);
    // One pixel of frame plus the padding on both sides: a text 50 wide gives 50 + 2 * (1 + 3) =
    // 58. Draw starts the text at the same offsets.
    width_ = extent.cx + 2 * (1 + kPadX);
    height_ = extent.cy + 2 * (1 + kPadY);
    int ppi = platform_.ScreenPixelsPerInch();
    TSize screen = platform_.ScreenSize();
    // Below the pointer, clear of the cursor's picture, as the classic hint window sits.
    int x = std::max(0, std::min(rootX, screen.cx - width_));
    int y = rootY + (20 * ppi + 48) / 96;
    // With rootY 1070, height 18 and a screen 1080 high at 96 pixels per inch, 1090 + 18 passes
    // the bottom, so the hint flips above the pointer to 1050.
    if (y + height_ > screen.cy)
        y = std::max(0, rootY - height_ - 2);
    Display* d = platform_.Server().XDisplay();
    XMoveResizeWindow(d, window_, x, y, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    XMapRaised(d, window_);
    shown_ = true;
    Draw();
}

void X11Hint::Conceal()
{
    if (!shown_)
        return;
    shown_ = false;
    XUnmapWindow(platform_.Server().XDisplay(), window_);
}

void X11Hint::HandleEvent(XEvent& event)
{
    // Draw repaints everything, so only the last Expose of a run matters; one that arrives after
    // Conceal is dropped.
    if (event.type == Expose && event.xexpose.count == 0 && shown_)
        Draw();
}

void X11Hint::Draw()
{
    X11OffscreenFrame frame(platform_, window_, width_, height_);
    X11Canvas& canvas = frame.Canvas();
    TRect all{0, 0, width_, height_};
    canvas.FillRect(all, platform_.SystemColor(clInfoBk));
    canvas.FrameRect(all, platform_.SystemColor(clInfoText));
    canvas.TextCp1252(platform_.Fonts().Resolve(Font()), 1 + kPadX, 1 + kPadY, text_,
                      platform_.SystemColor(clInfoText));
    frame.Show();
}

} // namespace vcl::platform::x11
