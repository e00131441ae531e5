#pragma once
// The keys the platform takes before a window's class sees them. Tab and Shift+Tab belong to the
// layer, which moves the focus: in a window whose control does not want tabs (every one but a
// memo with WantTabs) the Tab key is reported to the peer's sink, and no tab character reaches
// the window, so the EDIT inserts none (nor does Ctrl+I) and nothing beeps.
#include "Win32Api.h"

namespace vcl::platform::win32 {

class Win32Peer;

class Win32Keyboard {
public:
    // A key message of peer's window: true if it was taken. The sink call may destroy peer.
    static bool Key(Win32Peer& peer, UINT msg, WPARAM wp);
};

} // namespace vcl::platform::win32
