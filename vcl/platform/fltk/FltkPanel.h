#pragma once
#include "FltkFonts.h"
#include "FltkPeer.h"

#include <FL/Fl_Group.H>

#include <string>

namespace vcl::platform::fltk {

// A panel: its colour, its outer and inner bevels and its caption, below its children.
class FltkPanel final : public Fl_Group, public FltkPeer {
public:
    FltkPanel(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink);
    ~FltkPanel() override;

    Fl_Group* Container() override { return this; }
    int handle(int event) override { return HandleAsContainer(event); }
    void draw() override;

protected:
    int BaseHandle(int event) override { return Fl_Group::handle(event); }

private:
    void Apply(unsigned changed) override;
    std::string caption_; // UTF-8
    FltkFont font_;
};

} // namespace vcl::platform::fltk
