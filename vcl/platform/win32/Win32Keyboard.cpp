#include "Win32Keyboard.h"

#include "Win32Peer.h"

namespace vcl::platform::win32 {

namespace {

bool Down(int key) { return GetKeyState(key) < 0; }

} // namespace

bool Win32Keyboard::Key(Win32Peer& peer, UINT msg, WPARAM wp)
{
    if (peer.State().wantTabs)
        return false;
    if (msg == WM_CHAR && wp == u'\t')
        return true;
    // Ctrl+Tab is left to the window (it types nothing either).
    if (msg == WM_KEYDOWN && wp == VK_TAB && !Down(VK_CONTROL)) {
        peer.Sink().PeerTabPressed(Down(VK_SHIFT));
        return true;
    }
    return false;
}

} // namespace vcl::platform::win32
