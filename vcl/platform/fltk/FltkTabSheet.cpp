/*
 * Paints a page's background and then its child controls.
 */
#include "FltkTabSheet.h"

#include "FltkPaint.h"
#include "FltkPlatform.h"

namespace vcl::platform::fltk {

FltkTabSheet::FltkTabSheet(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink)
    : Fl_Group(0, 0, 0, 0), FltkPeer(platform, state, parent, sink, *this)
{
    PrepareContainer(*this);
    Attach();
}

FltkTabSheet::~FltkTabSheet() { DetachChildren(*this); }

void FltkTabSheet::draw()
{
    // With only child damage, just the damaged children are redrawn; filling here would wipe out
    // the others.
    if (damage() & ~FL_DAMAGE_CHILD)
        FillRect(x(), y(), w(), h(), ColorToRGB(platform_, state_.color));
    draw_children();
}

} // namespace vcl::platform::fltk
