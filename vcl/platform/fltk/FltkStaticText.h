#pragma once
#include "FltkFonts.h"
#include "FltkPeer.h"

#include <FL/Fl_Widget.H>

#include <string>

namespace vcl::platform::fltk {

// A static text: its text wrapped at its width and aligned, inside an optional single border
// and an optional etched bevel.
class FltkStaticText final : public Fl_Widget, public FltkPeer {
public:
    FltkStaticText(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink);

    int handle(int event) override { return HandlePointer(event, Fl_Widget::handle(event)); }
    void draw() override;

private:
    void Apply(unsigned changed) override;
    std::string text_; // UTF-8
    FltkFont font_;
};

} // namespace vcl::platform::fltk
