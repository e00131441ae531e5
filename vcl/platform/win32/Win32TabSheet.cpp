#include "Win32TabSheet.h"

#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

Win32TabSheet::Win32TabSheet(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink)
    : Win32Peer(platform, state, parent, sink)
{
    MakeChild(0, Win32Platform::kControlClass, L"", WS_CLIPCHILDREN);
}

void Win32TabSheet::Update(const ControlState& state, unsigned changed)
{
    Win32Peer::Update(state, changed & ~chVisible);
    if ((changed & chVisible) && hwnd_)
        ShowOrHide(state_.visible);
}

void Win32TabSheet::ShowOrHide(bool show)
{
    bool shown = (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (show == shown)
        return;
    // A page switch shows one page and hides the other over the same rectangle. Shown or hidden
    // the plain way, each step has Wine erase and frame the page's text area at once (its scroll
    // bar is drawn by the theme, the costliest part of it), the first time under the old page,
    // the second when the old page goes; the text area is then painted a third time from the
    // queue. Here neither step draws: what changed is invalidated, and painted once, in
    // WM_PAINT, after the switch.
    constexpr UINT kQuiet = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_DEFERERASE;
    constexpr UINT kWhole = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kQuiet | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (show) {
        RedrawWindow(hwnd_, nullptr, nullptr, kWhole);
    } else if (parent_ && parent_->Window()) {
        // What the page covered: the page now shown there, or the page control's face.
        const TRect& b = state_.bounds;
        RECT area{b.Left, b.Top, b.Right, b.Bottom};
        RedrawWindow(parent_->Window(), &area, nullptr, kWhole);
    }
}

void Win32TabSheet::PaintBackground(HDC dc, const RECT& client) { FillSolid(dc, client, Resolve(platform_, state_.color)); }

} // namespace vcl::platform::win32
