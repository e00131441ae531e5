#pragma once
// The mouse, from the windows of the platform's own classes (and the subclassed STATIC) to the
// peers: a left press and release over the same peer is its click, and the pointer takes the
// cursor of the peer under it. A windowed peer's window stands for the windowless peers it
// paints (labels, shapes), found under the pointer. The EDIT keeps its own mouse handling.
#include "Win32Api.h"

namespace vcl::platform::win32 {

class Win32Peer;

class Win32Input {
public:
    // A mouse message of host's window: true if it was taken, with the window procedure's result.
    bool Mouse(Win32Peer& host, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // peer is being destroyed: a press on it no longer makes a click.
    void PeerGone(Win32Peer* peer);

private:
    bool SetCursorFor(Win32Peer& host, HWND target, UINT hitTest);

    Win32Peer* pressed_ = nullptr; // where the left press went (a host or a windowless child), not owned
    HWND captured_ = nullptr;      // the window that captured the mouse for it
};

} // namespace vcl::platform::win32
