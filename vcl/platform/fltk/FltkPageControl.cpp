/*
 * Paints the frame and face behind a stack of pages, which are ordinary child widgets drawn on
 * top. It caches nothing: colours are looked up at each draw, so a state change needs only the
 * repaint that FltkPeer asks for.
 */
#include "FltkPageControl.h"

#include "FltkPaint.h"
#include "FltkPlatform.h"

namespace vcl::platform::fltk {

namespace {

constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;

} // namespace

FltkPageControl::FltkPageControl(FltkPlatform& platform, const ControlState& state, FltkPeer* parent,
                                 PeerSink& sink)
    : Fl_Group(0, 0, 0, 0), FltkPeer(platform, state, parent, sink, *this)
{
    PrepareContainer(*this);
    Attach();
}

// Fl_Group's destructor deletes the children it still holds, so they are taken out first.
FltkPageControl::~FltkPageControl() { DetachChildren(*this); }

void FltkPageControl::draw()
{
    if (damage() & ~FL_DAMAGE_CHILD) {
        // The layer keeps the pages four pixels inside: a raised two-pixel edge, then the face.
        int X = x(), Y = y(), W = w(), H = h();
        FillRect(X, Y, W, H, ColorToRGB(platform_, state_.color));
        // Frame3D shrinks the rectangle it is given, so the second call draws just inside the
        // first: 200 by 100 becomes 198 by 98, then 196 by 96.
        Frame3D(X, Y, W, H, platform_.SystemColor(clBtnHighlight), platform_.SystemColor(cl3DDkShadow), 1);
        Frame3D(X, Y, W, H, platform_.SystemColor(cl3DLight), platform_.SystemColor(clBtnShadow), 1);
    }
    draw_children();
}

} // namespace vcl::platform::fltk
