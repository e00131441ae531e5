#pragma once
#include "Win32Peer.h"

namespace vcl::platform::win32 {

// A form: a top-level WS_OVERLAPPEDWINDOW window, owned by the application window. Its bounds
// are the outer rectangle of its normal (restored) state.
class Win32Form final : public Win32Peer {
public:
    Win32Form(Win32Platform& platform, const ControlState& state, PeerSink& sink);
    ~Win32Form() override;

    void Update(const ControlState& state, unsigned changed) override;
    void Show(TWindowState state) override;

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

    bool shown_ = false;
    bool showing_ = false;           // in the first step of a two-step first show
    TSize reportedClient_;           // the client size the layer lays out for
    TWindowState reportedState_ = wsNormal;
    RECT normal_{};                  // the outer rectangle when restored, in screen coordinates
    HICON bigIcon_ = nullptr;        // owned
    HICON smallIcon_ = nullptr;      // owned
    std::string iconData_;           // the icon file now set
};

} // namespace vcl::platform::win32
