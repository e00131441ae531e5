#pragma once
#include "X11Peer.h"

namespace vcl::platform::x11 {

// One page of a page control: its colour under its controls; hidden unless it is the active page.
class X11TabSheet final : public X11Peer {
public:
    X11TabSheet(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink)
        : X11Peer(platform, state, parent, sink)
    {
        Invalidate();
    }
    void Paint(X11Canvas& canvas, const TRect& area) override;
};

} // namespace vcl::platform::x11
