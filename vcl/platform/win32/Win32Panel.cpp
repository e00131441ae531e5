/*
 * Makes a child window of the platform's own control class and draws it when Win32Peer::Paint
 * calls PaintBackground: the face first, then the bevels, then the caption.
 */
#include "Win32Panel.h"

#include "Win32Fonts.h"
#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

Win32Panel::Win32Panel(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink)
    : Win32Peer(platform, state, parent, sink)
{
    MakeChild(0, Win32Platform::kControlClass, L"", WS_CLIPCHILDREN);
}

void Win32Panel::PaintBackground(HDC dc, const RECT& client)
{
    COLORREF face = Resolve(platform_, state_.color);
    FillSolid(dc, client, face);
    COLORREF light = Resolve(platform_, clBtnHighlight);
    COLORREF dark = Resolve(platform_, clBtnShadow);
    RECT r = client;
    // Outer cut before inner, both on the same r, which DrawTextW then takes as the caption's box.
    // Lowered is raised with light and dark swapped; any other cut than these three draws nothing.
    for (TBevelCut cut : {state_.bevelOuter, state_.bevelInner}) {
        if (cut == bvRaised)
            Frame3D(dc, r, light, dark, state_.bevelWidth);
        else if (cut == bvLowered)
            Frame3D(dc, r, dark, light, state_.bevelWidth);
        else if (cut == bvSpace)
            Frame3D(dc, r, face, face, state_.bevelWidth);
    }
    if (state_.text.empty())
        return;
    WString text = Wide(state_.text);
    // The same dc goes on to the windowless children, so the font selected before is put back at
    // the end.
    HGDIOBJ before = SelectObject(dc, platform_.Fonts().Get(state_.font));
    SetTextColor(dc, Resolve(platform_, state_.font.color));
    SetBkMode(dc, TRANSPARENT);
    UINT align = state_.alignment == taCenter ? DT_CENTER : state_.alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawTextW(dc, W(text), static_cast<int>(text.size()), &r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, before);
}

} // namespace vcl::platform::win32
