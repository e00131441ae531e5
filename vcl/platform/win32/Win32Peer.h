#pragma once
// What every Win32 peer shares.
//
// Windowed peers (form, panel, page control, tab sheet, memo, static text) are native windows at
// their bounds in the parent's client area. Labels and shapes are windowless, as the classic
// toolkit's graphic controls are: their parent paints them in its WM_PAINT, in the order they
// were made (later over earlier), below every windowed sibling (parents clip their children),
// and stands for them under the pointer (Win32Input) and for the hint.
#include "../Platform.h"
#include "Win32Window.h"

#include <string>
#include <vector>

namespace vcl::platform::win32 {

class Win32Accessible;
class Win32Form;
class Win32Platform;

class Win32Peer : public Peer, public Win32Window {
public:
    Win32Peer(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink);
    // Leaves the parent's windowless list and the tooltip, repaints where a windowless control
    // was, and destroys the window (the layer destroys children before their parent).
    ~Win32Peer() override;
    Win32Peer* AsPeer() override { return this; }

    void Update(const ControlState& state, unsigned changed) override;
    // The window; a windowless peer gives its parent's, or 0.
    NativeHandle Handle() const override;

    const ControlState& State() const { return state_; }
    PeerSink& Sink() { return sink_; }
    // The form this peer is in (itself for a form).
    Win32Form* RootForm();
    // The topmost windowless child that shows at p (client coordinates), or null.
    Win32Peer* WindowlessAt(POINT p) const;
    // The window this peer's children go into.
    HWND HostWindow() const;
    bool Windowless() const;

    // Windowless peers: draws the control at its bounds into the parent's DC.
    virtual void PaintWindowless(HDC /*dc*/) {}
    // Native controls: sets ink and paper on dc for WM_CTLCOLOR*, and gives the paper brush.
    virtual HBRUSH ControlColors(HDC dc);
    // The window's accessible object, once a client has asked for it (Win32Accessibility).
    Win32Accessible*& AccessibleObject() { return accessible_; }

protected:
    // Makes a windowed peer's window at its bounds in the parent; each windowed constructor
    // calls it (or Attach for a windowless one) before anything else touches the window.
    void MakeChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                   SystemClass system = SystemClass::No);
    void Attach();
    // After state_ changed: what a kind does beyond bounds, visibility and hint.
    virtual void Apply(const ControlState& /*before*/, unsigned /*changed*/) {}
    // Own-class windows: paints the background and frame of the client area.
    virtual void PaintBackground(HDC /*dc*/, const RECT& /*client*/) {}
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Invalidate();
    // A brush of the control's colour, kept for WM_CTLCOLOR* answers.
    HBRUSH PaperBrush();
    void SyncHint();

    ControlState state_;
    Win32Peer* parent_; // not owned
    PeerSink& sink_;

private:
    LRESULT Paint();
    std::vector<RECT> PaintRects(HDC dc, const RECT& bounds) const;
    RECT HintRect() const;

    std::vector<Win32Peer*> windowless_; // children painted by this window, not owned
    Win32Accessible* accessible_ = nullptr; // one reference, owned
    HBRUSH paper_ = nullptr;              // owned
    COLORREF paperColor_ = 0;
    bool hintAdded_ = false;
    WString hintText_;
    RECT hintRect_{};
};

} // namespace vcl::platform::win32
