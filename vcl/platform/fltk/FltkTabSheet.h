#pragma once
#include "FltkPeer.h"

#include <FL/Fl_Group.H>

namespace vcl::platform::fltk {

// One page of a page control: a plain group in its colour.
class FltkTabSheet final : public Fl_Group, public FltkPeer {
public:
    FltkTabSheet(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink);
    ~FltkTabSheet() override;

    Fl_Group* Container() override { return this; }
    int handle(int event) override { return HandleAsContainer(event); }
    void draw() override;

protected:
    int BaseHandle(int event) override { return Fl_Group::handle(event); }
};

} // namespace vcl::platform::fltk
