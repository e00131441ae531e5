/*
 * Paints a coloured area with up to two nested bevels and a caption, then its children over them.
 * Apply keeps the caption and font ready; the rest comes from state_ when drawing.
 */
#include "FltkPanel.h"

#include "../Cp1252.h"
#include "FltkPaint.h"
#include "FltkPlatform.h"

#include <FL/fl_draw.H>

namespace vcl::platform::fltk {

FltkPanel::FltkPanel(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink)
    : Fl_Group(0, 0, 0, 0), FltkPeer(platform, state, parent, sink, *this)
{
    PrepareContainer(*this);
    Apply(chAll);
    Attach();
}

// Empties the group before Fl_Group's destructor can delete the children.
FltkPanel::~FltkPanel() { DetachChildren(*this); }

void FltkPanel::Apply(unsigned changed)
{
    if (changed & chText)
        caption_ = Cp1252ToUtf8(state_.text);
    if (changed & chFont)
        font_ = platform_.Fonts().Resolve(state_.font);
}

void FltkPanel::draw()
{
    if (damage() & ~FL_DAMAGE_CHILD) {
        int X = x(), Y = y(), W = w(), H = h();
        FillRect(X, Y, W, H, ColorToRGB(platform_, state_.color));
        TRGB light = platform_.SystemColor(clBtnHighlight);
        TRGB dark = platform_.SystemColor(clBtnShadow);
        TRGB face = ColorToRGB(platform_, state_.color);
        // The outer bevel comes first, and each one shrinks the rectangle for what follows: with
        // two bevels of width 1, a 100 by 40 panel leaves 96 by 36 for the caption. bvSpace takes
        // the same room but is painted in the panel's own colour.
        for (TBevelCut cut : {state_.bevelOuter, state_.bevelInner}) {
            if (cut == bvRaised)
                Frame3D(X, Y, W, H, light, dark, state_.bevelWidth);
            else if (cut == bvLowered)
                Frame3D(X, Y, W, H, dark, light, state_.bevelWidth);
            else if (cut == bvSpace)
                Frame3D(X, Y, W, H, face, face, state_.bevelWidth);
        }
        if (!caption_.empty()) {
            // A caption wider than the inner area, which gets a negative offset when centred, is
            // cut off here instead of running over the bevels.
            fl_push_clip(X, Y, W, H);
            FltkFonts::Select(font_);
            int tw = FltkFonts::Width(caption_);
            int tx = state_.alignment == taCenter        ? X + (W - tw) / 2
                     : state_.alignment == taRightJustify ? X + W - tw
                                                          : X;
            SetColor(ColorToRGB(platform_, state_.font.color));
            FltkFonts::DrawLine(font_, caption_, tx, Y + (H - FltkFonts::LineHeight()) / 2);
            fl_pop_clip();
        }
    }
    draw_children();
}

} // namespace vcl::platform::fltk
