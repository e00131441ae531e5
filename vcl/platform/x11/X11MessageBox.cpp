/*
 * Works out the whole layout once, in the constructor, from the wrapped text and the screen's
 * resolution, then creates a window of just that size and registers it with the loop. Run maps the
 * window and turns the loop until done_ is set, which HandleEvent does on a key, a completed
 * button press or a close request. Draw repaints the whole box from the stored layout and
 * pressed_, so a handler that changes the button's state has only to set pressed_ and call Draw.
 */
#include "X11MessageBox.h"

#include "../Cp1252.h"
#include "X11OffscreenFrame.h"
#include "X11Fonts.h"
#include "X11Platform.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>


#include <algorithm>

namespace vcl::platform::x11 {

namespace {

constexpr MessageIcon kNoIcon = static_cast<MessageIcon>(0); // MessageIcon::None, hidden by Xlib's macro

// _MOTIF_WM_HINTS: functions move and close; decorations border, title and menu.
struct MotifHints {
    // Xlib takes format-32 property data as an array of long, even where long has 64 bits, so
    // these fields can't be narrowed to int. Their number is the count of 5 passed with the
    // property.
    long flags, functions, decorations, inputMode, status;
};
constexpr long kMotifFunctions = 1, kMotifDecorations = 2;
constexpr long kFunctionMove = 4, kFunctionClose = 32;
constexpr long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;

} // namespace

X11MessageBox::X11MessageBox(X11Platform& platform, Window owner, const AnsiString& caption, const AnsiString& text,
                             MessageIcon icon)
    : platform_(platform), icon_(icon)
{
    int ppi = platform_.ScreenPixelsPerInch();
    // Adding 48, half of 96, rounds to the nearest pixel: at 120 ppi, 75 gives 9048 / 96 = 94.
    auto scaled = [ppi](int pixelsAt96) { return (pixelsAt96 * ppi + 48) / 96; };
    font_.name = "MS Sans Serif";
    // Eight points in pixels, rounded and negative, as font heights are given when they measure
    // the characters and not the line: at 96 ppi, -804 / 72 = -11.
    font_.height = -(8 * ppi + 36) / 72;
    font_.color = clWindowText;
    X11Fonts& fonts = platform_.Fonts();
    X11Font& font = fonts.Resolve(font_);
    TSize screen = platform_.ScreenSize();
    int margin = scaled(12);
    // On a screen 1920 wide at 96 ppi the text wraps at 1200 - 48 = 1152 pixels; a narrow screen
    // still gets 200.
    int wrapWidth = std::max(scaled(200), screen.cx * 5 / 8 - 4 * margin);

    lines_ = fonts.Wrap(font, Cp1252ToUtf32(text), wrapWidth);
    int textWidth = 0;
    for (const std::u32string& line : lines_)
        textWidth = std::max(textWidth, fonts.Width(font, line));
    int textHeight = static_cast<int>(lines_.size()) * font.height;
    // Size 0 stands for no icon: the text then starts at the left margin and Draw skips DrawIcon.
    iconSize_ = icon_ == kNoIcon ? 0 : scaled(32);
    int contentHeight = std::max(iconSize_, textHeight);
    iconX_ = margin;
    iconY_ = margin;
    textX_ = margin + (iconSize_ ? iconSize_ + margin : 0);
    // Centres text shorter than the icon beside it: with a margin of 12, an icon of 32 and one
    // line of 13, the text starts at 12 + 19 / 2 = 21. For taller text the added part is 0.
    textY_ = margin + (contentHeight - textHeight) / 2;
    buttonW_ = scaled(75);
    buttonH_ = scaled(23);
    width_ = std::max({textX_ + textWidth + margin, buttonW_ + 2 * margin, scaled(160)});
    height_ = margin + contentHeight + margin + buttonH_ + margin;
    buttonX_ = (width_ - buttonW_) / 2;
    buttonY_ = height_ - margin - buttonH_;

    Display* d = platform_.Server().XDisplay();
    XSetWindowAttributes a{};
    a.background_pixel = platform_.Server().Pixel(platform_.SystemColor(clBtnFace));
    // StructureNotifyMask is what brings the MapNotify on which HandleEvent takes the focus.
    a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   StructureNotifyMask;
    // Centred on the screen; a box larger than the screen is held at 0, so that its top left
    // corner stays in view.
    int x = std::max(0, (screen.cx - width_) / 2), y = std::max(0, (screen.cy - height_) / 2);
    window_ = XCreateWindow(d, platform_.Server().Root(), x, y, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    if (owner)
        XSetTransientForHint(d, window_, owner);
    // Asks for a message when the user closes the window. Without this protocol the window manager
    // may instead cut the program's whole connection.
    Atom protocols[] = {platform_.Server().AtomOf(atomWM_DELETE_WINDOW)};
    XSetWMProtocols(d, window_, protocols, 1);
    XSizeHints size{};
    size.flags = PPosition | PMinSize | PMaxSize;
    size.x = x;
    size.y = y;
    // Equal minimum and maximum sizes keep the window from being resized, which matters because
    // the layout is never computed again.
    size.min_width = size.max_width = width_;
    size.min_height = size.max_height = height_;
    XSetWMNormalHints(d, window_, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(d, window_, &hints);
    platform_.Server().SetWindowType(window_, atom_NET_WM_WINDOW_TYPE_DIALOG);
    Atom actions[] = {platform_.Server().AtomOf(atom_NET_WM_ACTION_MOVE), platform_.Server().AtomOf(atom_NET_WM_ACTION_CLOSE)};
    XChangeProperty(d, window_, platform_.Server().AtomOf(atom_NET_WM_ALLOWED_ACTIONS), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(actions), 2);
    // The flags name the fields that count, here functions and decorations; the last two stay 0
    // and are ignored.
    MotifHints motif{kMotifFunctions | kMotifDecorations, kFunctionMove | kFunctionClose,
                     kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
    XChangeProperty(d, window_, platform_.Server().AtomOf(atom_MOTIF_WM_HINTS), platform_.Server().AtomOf(atom_MOTIF_WM_HINTS), 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&motif), 5);
    platform_.Server().SetWindowTitle(window_, caption, false);
    XClassHint classHint{const_cast<char*>("dialog"), const_cast<char*>("Reader")};
    XSetClassHint(d, window_, &classHint);
    // Registered last, when the window and the layout that the handlers use are complete.
    platform_.Loop().AddTopLevel(window_, this);
}

X11MessageBox::~X11MessageBox()
{
    // Before the window goes, so that the loop keeps no pointer to a box being destroyed.
    platform_.Loop().RemoveTopLevel(window_);
    XDestroyWindow(platform_.Server().XDisplay(), window_);
    // Without the flush the request could wait in Xlib's buffer and leave the dismissed box on the
    // screen.
    XFlush(platform_.Server().XDisplay());
}

void X11MessageBox::Run()
{
    XMapRaised(platform_.Server().XDisplay(), window_);
    XFlush(platform_.Server().XDisplay());
    // A nested loop: events for other windows can be handled before this returns. Nothing sets
    // done_ back to false, so a box serves for one Run.
    platform_.Loop().RunUntil([this] { return done_; });
}

bool X11MessageBox::OnButton(int x, int y) const
{
    return x >= buttonX_ && y >= buttonY_ && x < buttonX_ + buttonW_ && y < buttonY_ + buttonH_;
}

void X11MessageBox::HandleEvent(XEvent& e)
{
    switch (e.type) {
    case Expose:
        // count tells how many more Expose events follow. As Draw repaints everything, one call at
        // the last of them is enough.
        if (e.xexpose.count == 0)
            Draw();
        break;
    case MapNotify: {
        // The keys belong to the box from the start, as a dialog's default button has them.
        X11Display::LenientRequests lenient(platform_.Server());
        // The server answers BadMatch if the window is no longer viewable when this request
        // arrives, and Xlib's default error handler ends the program.
        XSetInputFocus(platform_.Server().XDisplay(), window_, RevertToParent, CurrentTime);
        break;
    }
    case KeyPress: {
        // Index 0 gives the key's unshifted symbol, so a held Shift makes no difference.
        KeySym sym = XLookupKeysym(&e.xkey, 0);
        if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_Escape)
            done_ = true;
        else if (sym == XK_space) {
            // Space works like the mouse button: it holds the button down here and dismisses the
            // box on release, while Enter and Escape act at once.
            pressed_ = true;
            Draw();
        }
        break;
    }
    case KeyRelease:
        // pressed_ must have been set by a press in this box: a Space already down when the box
        // opened doesn't dismiss it when let go.
        if (XLookupKeysym(&e.xkey, 0) == XK_space && pressed_)
            done_ = true;
        break;
    case ButtonPress:
        if (e.xbutton.button == Button1 && OnButton(e.xbutton.x, e.xbutton.y)) {
            pressed_ = true;
            Draw();
        }
        break;
    case ButtonRelease:
        // X's automatic grab sends the release here even when the pointer has left the window. Let
        // go off the button, the press is cancelled and the button drawn raised again.
        if (e.xbutton.button == Button1 && pressed_) {
            pressed_ = false;
            if (OnButton(e.xbutton.x, e.xbutton.y))
                done_ = true;
            else
                Draw();
        }
        break;
    case ClientMessage:
        // The first data item of a window manager's protocol message is the protocol's atom.
        if (static_cast<Atom>(e.xclient.data.l[0]) == platform_.Server().AtomOf(atomWM_DELETE_WINDOW))
            done_ = true;
        break;
    default: break;
    }
}

// Every measure derives from size, so the icon scales with the resolution. It draws with plain
// Xlib calls on the caller's GC, whose clip Draw lifts beforehand.
void X11MessageBox::DrawIcon(Display* d, Drawable target, GC gc, int x, int y, int size)
{
    auto us = static_cast<unsigned>(size);
    int bar = std::max(2, size / 10);
    switch (icon_) {
    case MessageIcon::Error: {
        XSetForeground(d, gc, platform_.Server().Pixel(TRGB{204, 32, 32}));
        // Arc angles are in 64ths of a degree, so 360 * 64 is the full circle.
        XFillArc(d, target, gc, x, y, us, us, 0, 360 * 64);
        XSetForeground(d, gc, platform_.Server().Pixel(TRGB{255, 255, 255}));
        XSetLineAttributes(d, gc, static_cast<unsigned>(bar), LineSolid, CapRound, JoinRound);
        // For size 32 the inset is 9, and the cross runs between 9 and 32 - 1 - 9 = 22 both ways.
        int inset = size * 3 / 10;
        XDrawLine(d, target, gc, x + inset, y + inset, x + size - 1 - inset, y + size - 1 - inset);
        XDrawLine(d, target, gc, x + size - 1 - inset, y + inset, x + inset, y + size - 1 - inset);
        // The canvas goes on using this GC, so the thick round line must not stay set.
        XSetLineAttributes(d, gc, 0, LineSolid, CapButt, JoinMiter);
        break;
    }
    case MessageIcon::Warning: {
        XSetForeground(d, gc, platform_.Server().Pixel(TRGB{240, 200, 0}));
        XPoint points[] = {{static_cast<short>(x + size / 2), static_cast<short>(y + 1)},
                           {static_cast<short>(x + size - 1), static_cast<short>(y + size - 2)},
                           {static_cast<short>(x), static_cast<short>(y + size - 2)}};
        XFillPolygon(d, target, gc, points, 3, Convex, CoordModeOrigin);
        XSetForeground(d, gc, platform_.Server().Pixel(TRGB{0, 0, 0}));
        // The exclamation mark's stem and, below it, its dot: for size 32 the stem takes rows 9 to
        // 20 and the dot rows 24 to 26, both 3 wide.
        XFillRectangle(d, target, gc, x + size / 2 - bar / 2, y + size * 3 / 10, static_cast<unsigned>(bar),
                       static_cast<unsigned>(size * 2 / 5));
        XFillRectangle(d, target, gc, x + size / 2 - bar / 2, y + size * 3 / 4, static_cast<unsigned>(bar),
                       static_cast<unsigned>(bar));
        break;
    }
    case MessageIcon::Information:
        XSetForeground(d, gc, platform_.Server().Pixel(TRGB{32, 96, 204}));
        XFillArc(d, target, gc, x, y, us, us, 0, 360 * 64);
        XSetForeground(d, gc, platform_.Server().Pixel(TRGB{255, 255, 255}));
        // The letter i, stem first: for size 32 it takes rows 12 to 23, with the dot above at rows
        // 6 to 8.
        XFillRectangle(d, target, gc, x + size / 2 - bar / 2, y + size * 2 / 5, static_cast<unsigned>(bar),
                       static_cast<unsigned>(size * 2 / 5));
        XFillRectangle(d, target, gc, x + size / 2 - bar / 2, y + size / 5, static_cast<unsigned>(bar),
                       static_cast<unsigned>(bar));
        break;
    case kNoIcon: break;
    }
}

void X11MessageBox::Draw()
{
    Display* d = platform_.Server().XDisplay();
    // The window isn't touched until Show, so a repaint doesn't flicker.
    X11OffscreenFrame frame(platform_, window_, width_, height_);
    X11Canvas& canvas = frame.Canvas();
    Drawable back = canvas.Target();
    GC gc = canvas.Gc();
    TRect all{0, 0, width_, height_};
    canvas.FillRect(all, platform_.SystemColor(clBtnFace));
    XSetClipMask(d, gc, None);
    if (iconSize_)
        DrawIcon(d, back, gc, iconX_, iconY_, iconSize_);
    canvas.SetClip(all);
    X11Font& font = platform_.Fonts().Resolve(font_);
    TRGB ink = platform_.SystemColor(clWindowText);
    int y = textY_;
    for (const std::u32string& line : lines_) {
        canvas.Text(font, textX_, y, line, ink);
        // The same step that textHeight was computed with, so the lines fill just the space
        // reserved for them.
        y += font.height;
    }
    // The default button: a black outline round a raised (or, held, sunken) face.
    TRect button = Bounds(buttonX_, buttonY_, buttonW_, buttonH_);
    canvas.FrameRect(button, TRGB{0, 0, 0});
    TRect inner{button.Left + 1, button.Top + 1, button.Right - 1, button.Bottom - 1};
    TRGB light = platform_.SystemColor(clBtnHighlight), shadow = platform_.SystemColor(clBtnShadow);
    TRGB dark = platform_.SystemColor(clSystemColor | 21);
    if (pressed_) {
        canvas.Frame3D(inner, shadow, shadow, 1);
    } else {
        canvas.Frame3D(inner, light, dark, 1);
        canvas.Frame3D(inner, platform_.SystemColor(clBtnFace), shadow, 1);
    }
    X11Font& buttonFont = font;
    static const std::u32string ok = U"OK";
    int tw = platform_.Fonts().Width(buttonFont, ok);
    // A held button's label moves one pixel right and down with the face.
    int shift = pressed_ ? 1 : 0;
    canvas.Text(buttonFont, buttonX_ + (buttonW_ - tw) / 2 + shift, buttonY_ + (buttonH_ - buttonFont.height) / 2 + shift,
                ok, platform_.SystemColor(clBtnText));
    // The focus rectangle: dotted, inside the face.
    XSetClipMask(d, gc, None);
    XSetForeground(d, gc, platform_.Server().Pixel(TRGB{0, 0, 0}));
    XSetLineAttributes(d, gc, 0, LineOnOffDash, CapButt, JoinMiter);
    char dash[] = {1, 1};
    XSetDashes(d, gc, 0, dash, 2);
    // XDrawRectangle covers one pixel more than the width it is given: 75 - 9 = 66 covers columns
    // 4 to 70 and leaves 4 free on each side. The height works alike.
    XDrawRectangle(d, back, gc, buttonX_ + 4, buttonY_ + 4, static_cast<unsigned>(buttonW_ - 9),
                   static_cast<unsigned>(buttonH_ - 9));
    XSetLineAttributes(d, gc, 0, LineSolid, CapButt, JoinMiter);
    frame.Show();
}

} // namespace vcl::platform::x11
