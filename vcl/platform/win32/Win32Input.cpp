/*
 * Turns the mouse messages of a host window into clicks and cursors for the host or the windowless
 * peers it paints. A left press records the peer under the pointer and captures the mouse; the
 * release clicks that peer if the pointer is still within it. Losing the capture or the peer in
 * between cancels the click.
 */
#include "Win32Input.h"

#include "Win32Peer.h"

namespace vcl::platform::win32 {

namespace {

// The halves are signed: with the mouse captured, a point left of or above the window is negative,
// so a low word of 0xFFFB is x = -5.
POINT PointOf(LPARAM lp) { return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}; }

} // namespace

// Only the press is forgotten. The capture stays until the button comes up, which then finds no
// target.
void Win32Input::PeerGone(Win32Peer* peer)
{
    if (pressed_ == peer)
        pressed_ = nullptr;
}

bool Win32Input::SetCursorFor(Win32Peer& host, HWND target, UINT hitTest)
{
    if (hitTest != HTCLIENT)
        return false;
    TCursor cursor = host.State().cursor;
    if (target != host.Window()) {
        // A native child (the EDIT) asks its parent first; it keeps its own cursor unless its
        // control wants the hand.
        Win32Window* window = Win32Window::FromWindow(target);
        Win32Peer* child = window ? window->AsPeer() : nullptr;
        if (!child || child->State().cursor != crHandPoint)
            return false;
        cursor = crHandPoint;
    } else {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(host.Window(), &p);
        if (Win32Peer* child = host.WindowlessAt(p))
            cursor = child->State().cursor;
    }
    SetCursor(LoadCursorW(nullptr, cursor == crHandPoint ? IDC_HAND : IDC_ARROW));
    return true;
}

bool Win32Input::Mouse(Win32Peer& host, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    HWND window = host.Window();
    switch (msg) {
    case WM_SETCURSOR:
        if (SetCursorFor(host, reinterpret_cast<HWND>(wp), LOWORD(lp))) {
            result = TRUE;
            return true;
        }
        // Taken with FALSE, so the child window goes on to set its own cursor.
        if (reinterpret_cast<HWND>(wp) != window) {
            result = FALSE;
            return true;
        }
        return false;
    case WM_LBUTTONDOWN: {
        Win32Peer* target = host.WindowlessAt(PointOf(lp));
        pressed_ = target ? target : &host;
        captured_ = window;
        SetCapture(window);
        result = 0;
        return true;
    }
    case WM_CAPTURECHANGED:
        if (captured_ == window) {
            pressed_ = nullptr;
            captured_ = nullptr;
        }
        result = 0;
        return true;
    case WM_LBUTTONUP: {
        // Copied first, because ReleaseCapture sends WM_CAPTURECHANGED at once and the fields must
        // be clear before the click runs.
        Win32Peer* target = captured_ == window ? pressed_ : nullptr;
        pressed_ = nullptr;
        captured_ = nullptr;
        if (GetCapture() == window)
            ReleaseCapture();
        result = 0;
        if (!target)
            return true;
        RECT r;
        if (target == &host) {
            GetClientRect(window, &r);
        } else {
            const TRect& b = target->State().bounds;
            r = RECT{b.Left, b.Top, b.Right, b.Bottom};
        }
        // The right and bottom edges are outside: with bounds from 10 to 60, a release at x = 59
        // clicks and one at x = 60 does not.
        if (PtInRect(&r, PointOf(lp)))
            target->Sink().PeerClicked(); // may destroy target, host, or both
        return true;
    }
    default:
        return false;
    }
}

} // namespace vcl::platform::win32
