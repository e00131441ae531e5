/*
 * Paints a single line of text from a cached UTF-8 caption and a resolved font. Apply refreshes
 * those two when the text or font changes; colour, alignment and transparency are read from state_
 * at each draw.
 */
#include "FltkLabel.h"

#include "../Cp1252.h"
#include "FltkPaint.h"
#include "FltkPlatform.h"

namespace vcl::platform::fltk {

FltkLabel::FltkLabel(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink)
    : Fl_Widget(0, 0, 0, 0), FltkPeer(platform, state, parent, sink, *this)
{
    box(FL_NO_BOX);
    // FltkPeer's constructor cannot reach this override, so the caches are filled here, before
    // Attach makes the label part of its parent.
    Apply(chAll);
    Attach();
}

void FltkLabel::Apply(unsigned changed)
{
    if (changed & chText)
        caption_ = Cp1252ToUtf8(state_.text);
    if (changed & chFont)
        font_ = platform_.Fonts().Resolve(state_.font);
}

void FltkLabel::draw()
{
    if (!state_.transparent)
        FillRect(x(), y(), w(), h(), ColorToRGB(platform_, state_.color));
    FltkFonts::Select(font_);
    int textWidth = FltkFonts::Width(caption_);
    int left = x();
    // A text 60 wide in a label 100 wide moves right by 20 when centred and by 40 when
    // right-aligned. A text wider than the label gives a negative offset and sticks out on the
    // left.
    if (state_.alignment == taCenter)
        left += (w() - textWidth) / 2;
    else if (state_.alignment == taRightJustify)
        left += w() - textWidth;
    SetColor(ColorToRGB(platform_, state_.font.color));
    FltkFonts::DrawLine(font_, caption_, left, y());
}

} // namespace vcl::platform::fltk
