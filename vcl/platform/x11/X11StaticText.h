#pragma once
#include "X11Peer.h"

namespace vcl::platform::x11 {

// A static text: its colour, border and bevel, and its caption wrapped at blanks to its width.
class X11StaticText final : public X11Peer {
public:
    X11StaticText(X11Platform& platform, const ControlState& state, X11Peer* parent, PeerSink& sink)
        : X11Peer(platform, state, parent, sink)
    {
        Invalidate();
    }
    void Paint(X11Canvas& canvas, const TRect& area) override;
};

} // namespace vcl::platform::x11
