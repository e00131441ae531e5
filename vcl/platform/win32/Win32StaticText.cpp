/*
 * Runs the system's STATIC control from the control's state: styles, font and text are set on
 * creation and again in Apply when they change. The bevel is not the control's own: WM_NCCALCSIZE
 * takes its room from the client area and WM_NCPAINT draws it there, both by BevelWidth. Messages
 * not handled here go on to Win32Peer.
 */
#include "Win32StaticText.h"

#include "Win32Fonts.h"
#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

namespace {

// Covers the whole type field, so the old alignment is cleared before the new one is set.
constexpr DWORD kAlignMask = SS_TYPEMASK;

// Depends on the given state alone, so Apply can compare the styles before and after a change.
DWORD StaticStyle(const ControlState& s)
{
    DWORD style = SS_NOPREFIX;
    style |= s.alignment == taCenter ? SS_CENTER : s.alignment == taRightJustify ? SS_RIGHT : SS_LEFT;
    if (s.staticBorder == sbsSingle)
        style |= WS_BORDER;
    return style;
}

DWORD StaticExStyle(const ControlState& s) { return s.staticBorder == sbsSunken ? WS_EX_STATICEDGE : 0; }

} // namespace

Win32StaticText::Win32StaticText(Win32Platform& platform, const ControlState& state, Win32Peer* parent,
                                 PeerSink& sink)
    : Win32Peer(platform, state, parent, sink)
{
    MakeChild(StaticExStyle(state_), L"STATIC", L"", StaticStyle(state_), SystemClass::Subclassed);
    if (!hwnd_)
        return;
    // The bevel's room is asked for by the subclassed WM_NCCALCSIZE, which creation did not see.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(platform_.Fonts().Get(state_.font)), FALSE);
    SetWindowTextW(hwnd_, W(Wide(state_.text)));
}

// Two pixels for each kind of bevel: the flat one is two one-pixel frames, and an etched edge is
// two lines thick.
int Win32StaticText::BevelWidth() const { return state_.bevelKind == bkNone ? 0 : 2; }

void Win32StaticText::ApplyStyle()
{
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    // Replaces only the bits StaticStyle decides; others, such as WS_CHILD and WS_VISIBLE, must
    // survive.
    style = (style & ~(kAlignMask | WS_BORDER | SS_NOPREFIX)) | StaticStyle(state_);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(style));
    DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    ex = (ex & ~WS_EX_STATICEDGE) | StaticExStyle(state_);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ex));
    // New border styles take effect only with SWP_FRAMECHANGED, which also sends WM_NCCALCSIZE
    // again so that the client area fits the new bevel.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32StaticText::Apply(const ControlState& before, unsigned changed)
{
    if (!hwnd_)
        return;
    if ((changed & chLook) && (StaticStyle(before) != StaticStyle(state_) ||
                               StaticExStyle(before) != StaticExStyle(state_) || before.bevelKind != state_.bevelKind))
        ApplyStyle();
    if (changed & chFont)
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(platform_.Fonts().Get(state_.font)), TRUE);
    if (changed & chText)
        SetWindowTextW(hwnd_, W(Wide(state_.text)));
    // RDW_FRAME is needed because the bevel lies outside the client area, which plain invalidation
    // does not reach.
    if (changed & (chColor | chLook))
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void Win32StaticText::PaintBevel()
{
    int bevel = BevelWidth();
    if (bevel == 0)
        return;
    // The bevel lies right round the client area.
    RECT window, client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    // From client to screen to window coordinates, as GetWindowDC starts at the window's corner.
    // With a window at x 100 and its client area at 103, client.left becomes 3, and a bevel of 2
    // starts at 1, just inside a one-pixel border.
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    RECT r = client;
    InflateRect(&r, bevel, bevel);
    HDC dc = GetWindowDC(hwnd_);
    if (!dc)
        return;
    if (state_.bevelKind == bkFlat) {
        COLORREF dark = Resolve(platform_, clBtnShadow), paper = Resolve(platform_, state_.color);
        Frame3D(dc, r, dark, dark, 1);
        Frame3D(dc, r, paper, paper, 1);
    } else {
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT | (state_.bevelKind == bkSoft ? BF_SOFT : 0));
    }
    ReleaseDC(hwnd_, dc);
}

LRESULT Win32StaticText::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCCALCSIZE: {
        // The default handling takes off the border first, so the bevel comes out of what is left.
        LRESULT result = Default(msg, wp, lp);
        int bevel = BevelWidth();
        RECT* r = reinterpret_cast<RECT*>(lp); // the first member of NCCALCSIZE_PARAMS too
        // The bevel is given room only if some client area remains: a width of 5 leaves 1, while a
        // width of 4 is left as it is.
        if (bevel && r->right - r->left > 2 * bevel && r->bottom - r->top > 2 * bevel)
            InflateRect(r, -bevel, -bevel);
        return result;
    }
    case WM_NCPAINT: {
        LRESULT result = Default(msg, wp, lp);
        PaintBevel();
        return result;
    }
    case WM_NCHITTEST:
        // A STATIC lets the pointer through to its parent; this one has its own cursor,
        // hint and click.
        return HTCLIENT;
    default:
        return Win32Peer::OnMessage(msg, wp, lp);
    }
}

} // namespace vcl::platform::win32
