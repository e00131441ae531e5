#pragma once
#include "FltkPeer.h"

#include <FL/Fl_Double_Window.H>

#include <string>

namespace vcl::platform::fltk {

// A form: a top-level window whose client area is the form's client area. Its normal rectangle
// is the X window's own geometry; the window manager maximises and restores it, and reports
// the sizes it gives back to the layer.
class FltkForm final : public Fl_Double_Window, public FltkPeer {
public:
    FltkForm(FltkPlatform& platform, const ControlState& state, PeerSink& sink);
    // Children are gone by now; the window itself is destroyed with the X window.
    ~FltkForm() override;

    void Update(const ControlState& state, unsigned changed) override;
    // The X window, once Show has made it; 0 before.
    NativeHandle Handle() const override;
    void Show(TWindowState state) override;

    Fl_Group* Container() override { return this; }
    int OriginX() const override { return 0; }
    int OriginY() const override { return 0; }

    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;
    void draw() override;

protected:
    int BaseHandle(int event) override { return Fl_Double_Window::handle(event); }

private:
    static void CloseBox(Fl_Widget* widget, void* self);
    void Open(TWindowState state);
    void Request(TWindowState state);
    void SendMaximized(bool on);
    void DesktopStateChanged();
    void ApplyIcon();
    void PlaceNormal();
    void ProgramResize(int x, int y, int w, int h);

    bool opened_ = false;        // Show has made the X window and it was not hidden since
    bool mapped_ = false;        // the X server has shown the window since Show
    bool programResize_ = false; // a resize of ours, not the window manager's
    bool ownHide_ = false;
    bool closing_ = false;
    TSize reportedClient_;       // the client size the layer lays out for
    TWindowState reportedState_ = wsNormal;
    std::string iconData_;       // the icon file now set
};

} // namespace vcl::platform::fltk
