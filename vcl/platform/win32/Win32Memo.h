#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// A text area: the native multi-line EDIT control. It is made at its final size with its font
// before it gets its text, so the text is wrapped once, at its final width. It is subclassed
// for the keys the platform takes (Win32Keyboard) and to hear when the user gives it the focus;
// the mouse and every other key are the EDIT's own.
class Win32Memo final : public Win32Peer {
public:
    Win32Memo(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);
    // The text as the EDIT holds it now (CR LF line ends), back in Windows-1252.
    bool ReadText(AnsiString& out) const override;
    bool HoldsText() const override { return hwnd_ != nullptr; }
    // Becomes its form's focused control (Win32Form::FocusChild).
    void TakeFocus() override;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Apply(const ControlState& before, unsigned changed) override;
    void MakeEdit(const WString& text);
    void SetText(const WString& text);
};

} // namespace vcl::platform::win32
