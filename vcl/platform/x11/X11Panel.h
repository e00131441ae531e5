#pragma once
#include "X11Peer.h"

namespace vcl::platform::x11 {

// A panel: its colour, its bevels and an optional centred caption; holds child controls.
class X11Panel final : public X11Peer {
public:
    X11Panel(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink)
        : X11Peer(platform, state, parent, sink)
    {
        Invalidate();
    }
    void Paint(X11Canvas& canvas, const TRect& area) override;
};

} // namespace vcl::platform::x11
