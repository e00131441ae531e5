/*
 * Shows one hint at a time, on a delay. Enter stores the owner and text and starts the pause
 * timer; when that fires, Appear measures the text, places the window near the pointer and starts
 * the hide timer, which ends in Dismiss. owner_ ties the calls together: Leave from any other
 * owner is ignored, and Dismiss keeps the owner so that the same control cannot bring the hint
 * back at once. draw relies on the lines and size that Appear worked out.
 */
#include "FltkHint.h"

#include "../Cp1252.h"
#include "FltkFonts.h"
#include "FltkPaint.h"
#include "FltkPlatform.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <climits>

namespace vcl::platform::fltk {

namespace {

constexpr int kBorder = 1;
constexpr int kPadX = 3;
constexpr int kPadY = 1;

FontSpec HintFont(int pixelsPerInch)
{
    FontSpec wanted;
    wanted.name = "MS Sans Serif";
    // Adding 48 before dividing by 96 rounds to the nearest pixel: 12 at 96 pixels per inch, 18 at
    // 144. The minus sign goes on after the division.
    wanted.height = -(12 * pixelsPerInch + 48) / 96;
    wanted.color = clInfoText;
    return wanted;
}

} // namespace

FltkHint::FltkHint(FltkPlatform& platform) : Fl_Menu_Window(1, 1), platform_(platform)
{
    end();
    Fl_Group::current(nullptr);
    set_override();
    set_tooltip_window();
    clear_border();
}

FltkHint::~FltkHint() { StopTimers(); }

void FltkHint::StopTimers()
{
    // Removing a timeout that is not pending does nothing, so this may run at any time. The
    // destructor needs it because both timers hold a raw pointer to the hint.
    Fl::remove_timeout(PauseElapsed, this);
    Fl::remove_timeout(HidePauseElapsed, this);
}

void FltkHint::Enter(const void* owner, const AnsiString& text)
{
    if (owner == owner_)
        return;
    StopTimers();
    Conceal();
    owner_ = owner;
    text_ = Cp1252ToUtf8(text);
    Fl::add_timeout(platform_.hintPauseMs / 1000.0, PauseElapsed, this);
}

void FltkHint::Leave(const void* owner)
{
    if (owner != owner_)
        return;
    StopTimers();
    Conceal();
    owner_ = nullptr;
}

void FltkHint::Dismiss()
{
    StopTimers();
    Conceal();
}

static Bool IsDestructionOf(Display*, XEvent* event, XPointer window)
{
    return event->type == DestroyNotify && event->xdestroywindow.window == *reinterpret_cast<Window*>(window);
}

void FltkHint::Conceal()
{
    if (!shown())
        return;
    // The X window id has to be read before hide, which destroys the window; the loop below needs
    // it to pick out the right notice.
    Window xid = fl_xid(this);
    hide();
    // FLTK 1.3 takes the destruction notice of a window it has already forgotten for a crashed
    // input method server and reopens the input method to check, which costs as much as the
    // whole start-up. The notice is about our own hint: drop it before FLTK sees it.
    XSync(fl_display, False);
    XEvent notice;
    while (XCheckIfEvent(fl_display, &notice, &IsDestructionOf, reinterpret_cast<XPointer>(&xid))) {
    }
}

void FltkHint::PauseElapsed(void* self) { static_cast<FltkHint*>(self)->Appear(); }

void FltkHint::HidePauseElapsed(void* self) { static_cast<FltkHint*>(self)->Dismiss(); }

void FltkHint::Appear()
{
    int ppi = platform_.ScreenPixelsPerInch();
    FltkFont font = platform_.Fonts().Resolve(HintFont(ppi));
    FltkFonts::Select(font);
    // With no width limit, only breaks in the text itself start a new line.
    lines_ = FltkFonts::Wrap(text_, INT_MAX);
    int textWidth = 0;
    for (const std::string& line : lines_)
        textWidth = std::max(textWidth, FltkFonts::Width(line));
    int W = textWidth + 2 * (kBorder + kPadX);
    int H = static_cast<int>(lines_.size()) * FltkFonts::LineHeight() + 2 * (kBorder + kPadY);

    // Below the pointer, clear of the cursor's picture, as the classic hint window sits.
    int mx, my;
    Fl::get_mouse(mx, my);
    int sx, sy, sw, sh;
    Fl::screen_xywh(sx, sy, sw, sh, mx, my);
    // Moves the hint left when it would cross the right edge: on a screen from 0 to 1920, a hint
    // 200 wide with the pointer at 1850 starts at 1720. The outer max keeps the left edge on the
    // screen if the hint is wider than the screen.
    int X = std::max(sx, std::min(mx, sx + sw - W));
    int Y = my + (20 * ppi + 48) / 96;
    if (Y + H > sy + sh)
        Y = std::max(sy, my - H - 2);
    resize(X, Y, W, H);
    show();
    Fl::add_timeout(platform_.hintHidePauseMs / 1000.0, HidePauseElapsed, this);
}

void FltkHint::draw()
{
    FillRect(0, 0, w(), h(), platform_.SystemColor(clInfoBk));
    SetColor(platform_.SystemColor(clInfoText));
    fl_rect(0, 0, w(), h());
    FltkFont font = platform_.Fonts().Resolve(HintFont(platform_.ScreenPixelsPerInch()));
    int y = kBorder + kPadY;
    for (const std::string& line : lines_) {
        FltkFonts::DrawLine(font, line, kBorder + kPadX, y);
        y += FltkFonts::LineHeight();
    }
}

} // namespace vcl::platform::fltk
