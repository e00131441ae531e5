#pragma once
#include "X11Peer.h"

namespace vcl::platform::x11 {

// A label: one line of text, opaque (filled with its colour) or transparent, aligned in its rectangle; a click counts on the release.
class X11Label final : public X11Peer {
public:
    X11Label(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink)
        : X11Peer(platform, state, parent, sink)
    {
        Invalidate();
    }
    void Paint(X11Canvas& canvas, const TRect& area) override;
};

} // namespace vcl::platform::x11
