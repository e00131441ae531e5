/*
 * Lays out and runs a modal message window. The constructor does all the measuring: it wraps the
 * text, derives the window size from text, icon and button, and centres the result on the first
 * screen. RunModal then shows the window and pumps events until Dismiss, shared by the button and
 * the window's own callback, hides it. draw only replays the stored lines and positions.
 */
#include "FltkMessageBox.h"

#include "../Cp1252.h"
#include "FltkPaint.h"
#include "FltkPlatform.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

// X11's None macro (through fl_draw.H) would hide MessageIcon::None.
#undef None

namespace vcl::platform::fltk {

FltkMessageBox::FltkMessageBox(FltkPlatform& platform, const AnsiString& caption, const AnsiString& text,
                               MessageIcon icon)
    : Fl_Double_Window(1, 1), platform_(platform), icon_(icon)
{
    end();
    Fl_Group::current(nullptr);
    // Without a resizable child, the resize at the end of the constructor, from 1 by 1 to the
    // final size, leaves the OK button where the layout puts it instead of stretching it.
    resizable(nullptr);
    box(FL_FLAT_BOX);
    set_modal();
    copy_label(Cp1252ToUtf8(caption).c_str());
    callback(Dismiss, this);

    int ppi = platform_.ScreenPixelsPerInch();
    // Scales and rounds to the nearest pixel: 75 at 120 pixels per inch is 93.75 and becomes 94.
    auto scaled = [ppi](int pixelsAt96) { return (pixelsAt96 * ppi + 48) / 96; };
    FontSpec wanted;
    wanted.name = "MS Sans Serif";
    wanted.height = -scaled(12);
    font_ = platform_.Fonts().Resolve(wanted);
    FltkFonts::Select(font_);

    int margin = scaled(12);
    int screenWidth = Fl::w();
    // Text may take five eighths of the screen less four margins: 1920 wide at 96 pixels per inch
    // gives 1200 - 48 = 1152. The scaled 200 is the floor on narrow screens.
    lines_ = FltkFonts::Wrap(Cp1252ToUtf8(text), std::max(scaled(200), screenWidth * 5 / 8 - 4 * margin));
    int textWidth = 0;
    for (const std::string& line : lines_)
        textWidth = std::max(textWidth, FltkFonts::Width(line));
    int textHeight = static_cast<int>(lines_.size()) * FltkFonts::LineHeight();

    iconSize_ = icon_ == MessageIcon::None ? 0 : scaled(32);
    int contentHeight = std::max(iconSize_, textHeight);
    iconX_ = margin;
    iconY_ = margin;
    textX_ = margin + (iconSize_ ? iconSize_ + margin : 0);
    textY_ = margin + (contentHeight - textHeight) / 2;
    int buttonWidth = scaled(75), buttonHeight = scaled(23);
    int W = std::max({textX_ + textWidth + margin, buttonWidth + 2 * margin, scaled(160)});
    int H = margin + contentHeight + margin + buttonHeight + margin;

    ok_ = new Fl_Button((W - buttonWidth) / 2, H - margin - buttonHeight, buttonWidth, buttonHeight, "OK");
    ok_->labelfont(font_.face);
    ok_->labelsize(font_.size);
    ok_->shortcut(FL_Enter);
    ok_->callback(Dismiss, this);
    add(ok_);

    int sx, sy, sw, sh;
    Fl::screen_xywh(sx, sy, sw, sh, 0);
    resize(sx + std::max(0, (sw - W) / 2), sy + std::max(0, (sh - H) / 2), W, H);
}

void FltkMessageBox::Dismiss(Fl_Widget*, void* self) { static_cast<FltkMessageBox*>(self)->hide(); }

void FltkMessageBox::RunModal()
{
    show();
    ok_->take_focus();
    // Fl::wait also serves the other windows' redraws and the timers, so program callbacks can run
    // before this returns.
    while (shown())
        Fl::wait();
}

void FltkMessageBox::DrawIcon(int x, int y, int size)
{
    switch (icon_) {
    case MessageIcon::Error: {
        SetColor(TRGB{204, 32, 32});
        fl_pie(x, y, size, size, 0, 360);
        SetColor(TRGB{255, 255, 255});
        fl_line_style(FL_SOLID | FL_CAP_ROUND, std::max(2, size / 10));
        int inset = size * 3 / 10;
        fl_line(x + inset, y + inset, x + size - 1 - inset, y + size - 1 - inset);
        fl_line(x + size - 1 - inset, y + inset, x + inset, y + size - 1 - inset);
        // The line style is global drawing state, so it goes back to the default before anything
        // else is drawn.
        fl_line_style(0);
        break;
    }
    case MessageIcon::Warning:
        SetColor(TRGB{240, 200, 0});
        fl_polygon(x + size / 2, y + 1, x + size - 1, y + size - 2, x, y + size - 2);
        SetColor(TRGB{0, 0, 0});
        // At size 32 the bar is 3 wide and 12 high from y + 9, and the dot below it is 3 by 3 from
        // y + 24.
        fl_rectf(x + size / 2 - size / 20, y + size * 3 / 10, std::max(2, size / 10), size * 2 / 5);
        fl_rectf(x + size / 2 - size / 20, y + size * 3 / 4, std::max(2, size / 10), std::max(2, size / 10));
        break;
    case MessageIcon::Information:
        SetColor(TRGB{32, 96, 204});
        fl_pie(x, y, size, size, 0, 360);
        SetColor(TRGB{255, 255, 255});
        fl_rectf(x + size / 2 - size / 20, y + size * 2 / 5, std::max(2, size / 10), size * 2 / 5);
        fl_rectf(x + size / 2 - size / 20, y + size / 5, std::max(2, size / 10), std::max(2, size / 10));
        break;
    case MessageIcon::None:
        break;
    }
}

void FltkMessageBox::draw()
{
    // When only a child is damaged, as when the button is pressed, the background, icon and text
    // are still intact and are not painted again.
    if (damage() & ~FL_DAMAGE_CHILD) {
        FillRect(0, 0, w(), h(), platform_.SystemColor(clBtnFace));
        if (iconSize_)
            DrawIcon(iconX_, iconY_, iconSize_);
        SetColor(platform_.SystemColor(clWindowText));
        int y = textY_;
        for (const std::string& line : lines_) {
            FltkFonts::DrawLine(font_, line, textX_, y);
            y += FltkFonts::LineHeight();
        }
    }
    draw_children();
}

} // namespace vcl::platform::fltk
