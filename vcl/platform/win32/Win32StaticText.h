#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// Static text: the native STATIC control, which aligns and wraps its text, with its single
// border as WS_BORDER and its bevel as an etched edge in the non-client area inside the border,
// so its outer size stays its bounds.
class Win32StaticText final : public Win32Peer {
public:
    Win32StaticText(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Apply(const ControlState& before, unsigned changed) override;
    void ApplyStyle();
    int BevelWidth() const;
    void PaintBevel();
};

} // namespace vcl::platform::win32
