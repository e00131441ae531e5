#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// A shape: windowless, filled with its brush colour and outlined with its pen inside its bounds.
class Win32Shape final : public Win32Peer {
public:
    Win32Shape(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);
    void PaintWindowless(HDC dc) override;
};

} // namespace vcl::platform::win32
