#pragma once
#include "FltkPeer.h"

#include <FL/Fl_Widget.H>

namespace vcl::platform::fltk {

// A shape: a rectangle, square, rounded rectangle, ellipse or circle filled with the brush
// colour and outlined with the pen.
class FltkShape final : public Fl_Widget, public FltkPeer {
public:
    FltkShape(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink);

    int handle(int event) override { return HandlePointer(event, Fl_Widget::handle(event)); }
    void draw() override;
};

} // namespace vcl::platform::fltk
