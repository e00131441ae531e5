#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// A label: windowless, one line of text at its bounds, aligned, on its colour unless
// transparent; '&' shows as itself.
class Win32Label final : public Win32Peer {
public:
    Win32Label(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);
    void PaintWindowless(HDC dc) override;

private:
    void Apply(const ControlState& before, unsigned changed) override;
    WString text_;
};

} // namespace vcl::platform::win32
