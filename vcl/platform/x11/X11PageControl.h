#pragma once
#include "X11Peer.h"

namespace vcl::platform::x11 {

// A page control whose pages show no tabs: a raised two-pixel edge round the page area.
class X11PageControl final : public X11Peer {
public:
    X11PageControl(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink)
        : X11Peer(platform, state, parent, sink)
    {
        Invalidate();
    }
    void Paint(X11Canvas& canvas, const TRect& area) override;
};

} // namespace vcl::platform::x11
