#include "Win32TabSheet.h"

#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

Win32TabSheet::Win32TabSheet(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink)
    : Win32Peer(platform, state, parent, sink)
{
    MakeChild(0, Win32Platform::kControlClass, L"", WS_CLIPCHILDREN);
}

void Win32TabSheet::PaintBackground(HDC dc, const RECT& client) { FillSolid(dc, client, Resolve(platform_, state_.color)); }

} // namespace vcl::platform::win32
