#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// A panel: a child window in its colour, with its bevels and its caption, if any.
class Win32Panel final : public Win32Peer {
public:
    Win32Panel(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);

private:
    void PaintBackground(HDC dc, const RECT& client) override;
};

} // namespace vcl::platform::win32
