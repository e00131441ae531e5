/*
 * Paints a line of text straight into the DC it is given, at the label's bounds, having no window
 * of its own. The text is held as UTF-16 and converted again only when it changes, not at each
 * paint.
 */
#include "Win32Label.h"

#include "Win32Fonts.h"
#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

Win32Label::Win32Label(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink)
    : Win32Peer(platform, state, parent, sink), text_(Wide(state.text))
{
    Attach();
}

void Win32Label::Apply(const ControlState&, unsigned changed)
{
    if (changed & chText)
        text_ = Wide(state_.text);
}

void Win32Label::PaintWindowless(HDC dc)
{
    const TRect& b = state_.bounds;
    RECT r{b.Left, b.Top, b.Right, b.Bottom};
    // A transparent label leaves whatever is already painted behind it.
    if (!state_.transparent)
        FillSolid(dc, r, Resolve(platform_, state_.color));
    HGDIOBJ before = SelectObject(dc, platform_.Fonts().Get(state_.font));
    SetTextColor(dc, Resolve(platform_, state_.font.color));
    SetBkMode(dc, TRANSPARENT);
    UINT align = state_.alignment == taCenter ? DT_CENTER : state_.alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    // Neither clipped nor wrapped: a caption wider than its neighbours' gap overlaps them.
    DrawTextW(dc, W(text_), static_cast<int>(text_.size()), &r, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    // The font goes back to what it was; the text colour and background mode stay changed in the
    // DC.
    SelectObject(dc, before);
}

} // namespace vcl::platform::win32
