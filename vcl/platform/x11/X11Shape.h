#pragma once
#include "X11Peer.h"

namespace vcl::platform::x11 {

// A shape: rectangle, square, rounded or elliptic, filled with the brush and outlined with the pen.
class X11Shape final : public X11Peer {
public:
    X11Shape(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink)
        : X11Peer(platform, state, parent, sink)
    {
        Invalidate();
    }
    void Paint(X11Canvas& canvas, const TRect& area) override;
};

} // namespace vcl::platform::x11
