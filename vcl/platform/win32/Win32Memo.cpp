#include "Win32Memo.h"

#include "../Cp1252.h"
#include "Win32Fonts.h"
#include "Win32Form.h"
#include "Win32Keyboard.h"
#include "Win32Paint.h"
#include "Win32Platform.h"

namespace vcl::platform::win32 {

namespace {

DWORD EditStyle(const ControlState& s)
{
    DWORD style = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    bool vertical = s.scrollBars == ssVertical || s.scrollBars == ssBoth;
    bool horizontal = s.scrollBars == ssHorizontal || s.scrollBars == ssBoth;
    if (vertical)
        style |= WS_VSCROLL;
    // Word wrap is the absence of horizontal scrolling.
    if (!s.wordWrap) {
        style |= ES_AUTOHSCROLL;
        if (horizontal)
            style |= WS_HSCROLL;
    }
    if (s.readOnly)
        style |= ES_READONLY;
    style |= s.alignment == taCenter ? ES_CENTER : s.alignment == taRightJustify ? ES_RIGHT : ES_LEFT;
    return style;
}

DWORD EditExStyle(const ControlState& s) { return s.borderStyle == bsSingle ? WS_EX_CLIENTEDGE : 0; }

// The EDIT breaks lines at CR LF only; a lone CR or LF is a line break for the memo's lines.
WString EditText(const AnsiString& text)
{
    WString in = Wide(text), out;
    out.reserve(in.size() + 16);
    for (size_t i = 0; i < in.size(); ++i) {
        char16_t c = in[i];
        if (c == u'\r' || c == u'\n') {
            out += u"\r\n";
            if (c == u'\r' && i + 1 < in.size() && in[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

Win32Memo::Win32Memo(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink)
    : Win32Peer(platform, state, parent, sink)
{
    MakeEdit(EditText(state_.text));
}

void Win32Memo::MakeEdit(const WString& text)
{
    // Made hidden and shown once it holds its text. Made visible, the EDIT is framed and erased
    // at once, empty, and draws its scroll bar anew as the font and then the text change its
    // range (under Wine the themed scroll bar is the costly part of a paint); hidden, it does
    // none of that and is framed and painted once, from the queue.
    const bool visible = state_.visible;
    state_.visible = false;
    MakeChild(EditExStyle(state_), L"EDIT", L"", EditStyle(state_), SystemClass::Subclassed);
    state_.visible = visible;
    if (!hwnd_)
        return;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(platform_.Fonts().Get(state_.font)), FALSE);
    // 0 lifts the limit to the largest the control takes; the default 30,000 would cut an article.
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
    SetText(text);
    if (visible) {
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW |
                         SWP_DEFERERASE);
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

void Win32Memo::SetText(const WString& text) { SetWindowTextW(hwnd_, W(text)); }

void Win32Memo::Apply(const ControlState& before, unsigned changed)
{
    if (!hwnd_)
        return;
    if ((changed & chLook) &&
        (EditStyle(before) != EditStyle(state_) || EditExStyle(before) != EditExStyle(state_))) {
        // Wrapping, scroll bars and borders are fixed when an EDIT is made: make it anew,
        // with what it holds now.
        int length = GetWindowTextLengthW(hwnd_);
        WString text(static_cast<size_t>(length) + 1, u'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, W(text), length + 1)));
        if (changed & chText)
            text = EditText(state_.text);
        platform_.Access().PeerGone(AccessibleObject()); // the system's object was the old window's
        Destroy();
        MakeEdit(text);
        Win32Form* form = RootForm();
        if (form && form->FocusedChild() == this)
            form->FocusChild(this); // the new window
        return;
    }
    if (changed & chFont)
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(platform_.Fonts().Get(state_.font)), TRUE);
    if (changed & chText)
        SetText(EditText(state_.text));
}

void Win32Memo::TakeFocus()
{
    if (Win32Form* form = RootForm())
        form->FocusChild(this);
}

LRESULT Win32Memo::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_SETFOCUS) {
        LRESULT result = Default(msg, wp, lp);
        Win32Form* form = RootForm();
        if (form && !form->MovingFocus()) {
            // The user clicked into it (or the system gave it back): the layer hears of it.
            form->ChildFocused(this);
            sink_.PeerFocused();
        }
        return result;
    }
    if (Win32Keyboard::Key(*this, msg, wp))
        return 0;
    LRESULT result = 0;
    if (platform_.Access().Message(*this, msg, wp, lp, result))
        return result;
    return Default(msg, wp, lp);
}

bool Win32Memo::ReadText(AnsiString& out) const
{
    if (!hwnd_)
        return false;
    int length = GetWindowTextLengthW(hwnd_);
    WString text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, W(text), length + 1)));
    out = Utf16ToCp1252(text);
    return true;
}

} // namespace vcl::platform::win32
