#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// One page of a page control: a child window in its colour, shown only while it is the page.
class Win32TabSheet final : public Win32Peer {
public:
    Win32TabSheet(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);
    void Update(const ControlState& state, unsigned changed) override;

private:
    void PaintBackground(HDC dc, const RECT& client) override;
    void ShowOrHide(bool show);
};

} // namespace vcl::platform::win32
