#pragma once
#include "FltkPeer.h"

#include <FL/Fl_Group.H>

namespace vcl::platform::fltk {

// A stack of pages without tabs: the frame round the page area, and the pages as children.
class FltkPageControl final : public Fl_Group, public FltkPeer {
public:
    FltkPageControl(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink);
    ~FltkPageControl() override;

    Fl_Group* Container() override { return this; }
    int handle(int event) override { return HandleAsContainer(event); }
    void draw() override;

protected:
    int BaseHandle(int event) override { return Fl_Group::handle(event); }
};

} // namespace vcl::platform::fltk
