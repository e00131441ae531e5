#pragma once
#include "FormBinding.h"
#include "WinControl.h"

#include <string_view>

namespace vcl {

struct TIcon {
    std::string Data; // the bytes of a .ico file; empty for none
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }
    static const ClassInfo& Info();

    TPosition GetPosition() const { return position_; }
    void SetPosition(TPosition v) { position_ = v; }
    TWindowState GetWindowState() const { return windowState_; }
    void SetWindowState(TWindowState v);
    int GetPixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
    int GetTextHeight() const { return textHeight_; }
    void SetTextHeight(int v) { textHeight_ = v; }
    int GetClientWidth() const;
    int GetClientHeight() const;

    Property<TForm, TPosition, &TForm::GetPosition, &TForm::SetPosition> Position{this};
    Property<TForm, TWindowState, &TForm::GetWindowState, &TForm::SetWindowState> WindowState{this};
    Property<TForm, int, &TForm::GetPixelsPerInch, &TForm::SetPixelsPerInch> PixelsPerInch{this};
    Property<TForm, int, &TForm::GetTextHeight, &TForm::SetTextHeight> TextHeight{this};
    ReadProperty<TForm, int, &TForm::GetClientWidth> ClientWidth{this};
    ReadProperty<TForm, int, &TForm::GetClientHeight> ClientHeight{this};
    TIcon Icon;

    // The rectangle the window has when it is neither maximised nor minimised.
    TRect NormalBounds() const { return RawBounds(); }

    // Shows the form as the application's main window in the state its description asks for
    // (minimised instead when the process was started minimised and not activated).
    void ShowMain(int startupShowCommand);
    void Close();

    // Toolkit internals.
    platform::PeerKind Kind() const override { return platform::PeerKind::Form; }
    void FillState(platform::ControlState& state) const override;
    TRect ClientRect() const override;
    // Lays out whatever changed since the last time, and tells the peers.
    void EnsureLayout();
    // EnsureLayout, then makes the peers of controls that show now and had none.
    void Flush();

protected:
    // Reads the description into this form: its own properties, its controls, the fields and
    // handlers of `binding`, then rescales once for the screen's density.
    void LoadDescription(std::string_view text, const std::string& sourceName, const FormBinding& binding);

    void Realize() override;
    void PeerResized(int clientWidth, int clientHeight) override;
    void PeerCloseRequested() override;
    void PeerWindowStateChanged(TWindowState state) override;

private:
    friend class TControl;
    void ScaleForDensity();
    void PushBounds(TControl* c);

    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
    bool layoutDirty_ = true;
    bool inLayout_ = false;
    bool shown_ = false;
    bool clientKnown_ = false;
    TSize client_;
};

} // namespace vcl
