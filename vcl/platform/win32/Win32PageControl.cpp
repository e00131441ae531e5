#include "Win32PageControl.h"

#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

Win32PageControl::Win32PageControl(Win32Platform& platform, const ControlState& state, Win32Peer* parent,
                                   PeerSink& sink)
    : Win32Peer(platform, state, parent, sink)
{
    MakeChild(0, Win32Platform::kControlClass, L"", WS_CLIPCHILDREN);
}

void Win32PageControl::PaintBackground(HDC dc, const RECT& client)
{
    // A tab control's body: a raised two-pixel edge, then two pixels of face to the pages.
    FillSolid(dc, client, Resolve(platform_, state_.color));
    RECT r = client;
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
}

} // namespace vcl::platform::win32
