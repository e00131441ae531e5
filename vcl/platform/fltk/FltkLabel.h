#pragma once
#include "FltkFonts.h"
#include "FltkPeer.h"

#include <FL/Fl_Widget.H>

#include <string>

namespace vcl::platform::fltk {

// A label: one line of text at its bounds, aligned, neither wrapped nor clipped, on its colour
// unless transparent.
class FltkLabel final : public Fl_Widget, public FltkPeer {
public:
    FltkLabel(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink);

    int handle(int event) override { return HandlePointer(event, Fl_Widget::handle(event)); }
    void draw() override;

private:
    void Apply(unsigned changed) override;
    std::string caption_; // UTF-8
    FltkFont font_;
};

} // namespace vcl::platform::fltk
