#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// A form: a top-level WS_OVERLAPPEDWINDOW window, owned by the application window where the
// desktop wants it (Win32Desktop). Its bounds are the outer rectangle of its normal (restored)
// state.
//
// The keyboard focus within it is the layer's choice, carried out here as the classic toolkit
// does: the form remembers its focused control and gives it the focus whenever the form is the
// active window, also when the form is activated again; with no focused control the form's own
// window keeps the focus.
class Win32Form final : public Win32Peer {
public:
    Win32Form(Win32Platform& platform, const ControlState& state, PeerSink& sink);
    ~Win32Form() override;

    void Update(const ControlState& state, unsigned changed) override;
    void Show(TWindowState state) override;
    // No control has the focus: the form's window keeps it.
    void TakeFocus() override;

    // child is the focused control now (focused at once if the form is active).
    void FocusChild(Win32Peer* child);
    // The user put the focus on child: remembered, not moved.
    void ChildFocused(Win32Peer* child);
    void ChildGone(Win32Peer* child);
    Win32Peer* FocusedChild() const { return focused_; }
    // The focus is being moved by the form, not by the user.
    bool MovingFocus() const { return movingFocus_; }

    // The application window was minimised or restored from the taskbar.
    void ApplicationMinimized();
    void ApplicationRestored();
    void Close();

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void PaintBackground(HDC dc, const RECT& client) override;
    void PlaceNormal();
    void Request(TWindowState state);
    void ApplyIcon();
    LRESULT Sized(WPARAM kind, int width, int height);
    void GiveFocus();

    bool shown_ = false;
    bool showing_ = false;           // in the first step of a two-step first show
    bool hiddenWithApplication_ = false; // hidden while the application is minimised
    TSize reportedClient_;           // the client size the layer lays out for
    TWindowState reportedState_ = wsNormal;
    RECT normal_{};                  // the outer rectangle when restored, in screen coordinates
    HICON bigIcon_ = nullptr;        // owned
    HICON smallIcon_ = nullptr;      // owned
    std::string iconData_;           // the icon file now set
    Win32Peer* focused_ = nullptr;   // the focused control's peer, or null for the form; not owned
    bool movingFocus_ = false;
};

} // namespace vcl::platform::win32
