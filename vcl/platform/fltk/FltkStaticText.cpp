/*
 * Paints a static text: background, border and bevel first, then the wrapped lines clipped to the
 * rectangle. Apply() keeps the converted text and the resolved font, so draw() only wraps and
 * places them. Colours and alignment are read from the state at each repaint.
 */
#include "FltkStaticText.h"

#include "../Cp1252.h"
#include "FltkPaint.h"
#include "FltkPlatform.h"

#include <FL/fl_draw.H>

namespace vcl::platform::fltk {

FltkStaticText::FltkStaticText(FltkPlatform& platform, const ControlState& state, FltkPeer* parent,
                               PeerSink& sink)
    : Fl_Widget(0, 0, 0, 0), FltkPeer(platform, state, parent, sink, *this)
{
    box(FL_FLAT_BOX);
    // Fills text_ and font_ from the initial state before the widget joins its parent.
    Apply(chAll);
    Attach();
}

void FltkStaticText::Apply(unsigned changed)
{
    if (changed & chText)
        text_ = Cp1252ToUtf8(state_.text);
    if (changed & chFont)
        font_ = platform_.Fonts().Resolve(state_.font);
}

void FltkStaticText::draw()
{
    int X = x(), Y = y(), W = w(), H = h();
    FillRect(X, Y, W, H, ColorToRGB(platform_, state_.color));
    TRGB light = platform_.SystemColor(clBtnHighlight);
    TRGB dark = platform_.SystemColor(clBtnShadow);
    if (state_.staticBorder == sbsSingle) {
        TRGB frame = platform_.SystemColor(clWindowFrame);
        Frame3D(X, Y, W, H, frame, frame, 1);
    } else if (state_.staticBorder == sbsSunken) {
        Frame3D(X, Y, W, H, dark, light, 1);
    }
    if (state_.bevelKind == bkFlat) {
        Frame3D(X, Y, W, H, dark, dark, 1);
        Frame3D(X, Y, W, H, ColorToRGB(platform_, state_.color), ColorToRGB(platform_, state_.color), 1);
    } else if (state_.bevelKind != bkNone) {
        // Etched: a lowered outer edge round a raised inner one.
        Frame3D(X, Y, W, H, dark, light, 1);
        Frame3D(X, Y, W, H, light, dark, 1);
    }
    if (W <= 0 || H <= 0)
        return;
    fl_push_clip(X, Y, W, H);
    FltkFonts::Select(font_);
    SetColor(ColorToRGB(platform_, state_.font.color));
    int top = Y;
    for (const std::string& line : FltkFonts::Wrap(text_, W)) {
        int lineWidth = FltkFonts::Width(line);
        int left = state_.alignment == taCenter        ? X + (W - lineWidth) / 2
                   : state_.alignment == taRightJustify ? X + W - lineWidth
                                                        : X;
        FltkFonts::DrawLine(font_, line, left, top);
        top += FltkFonts::LineHeight();
        // A last line that fits only in part is still drawn, cut by the clip; lines wholly below
        // are skipped.
        if (top >= Y + H)
            break;
    }
    fl_pop_clip();
}

} // namespace vcl::platform::fltk
