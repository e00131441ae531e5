#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// A page control without tabs: a child window that draws the frame round its pages (the layer
// keeps them vcl::TPageControl::FrameWidth pixels inside).
class Win32PageControl final : public Win32Peer {
public:
    Win32PageControl(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);

private:
    void PaintBackground(HDC dc, const RECT& client) override;
};

} // namespace vcl::platform::win32
