#pragma once
#include "FormBinding.h"
#include "WinControl.h"

#include <string_view>

namespace vcl {

struct FormData;

struct TIcon {
    std::string Data; // the bytes of a .ico file; empty for none
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }
    static const ClassInfo& Info();
    TForm* AsForm() override { return this; }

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

    // The control with the keyboard focus within this form (null: the form itself). A control
    // that stops showing loses it to the first control that shows and accepts the focus, in
    // creation order, when the loop next flushes: the shown page's text area after a page switch.
    TWinControl* GetActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // Tab and Shift+Tab: the next (previous) control after current, in creation order, that
    // shows, accepts the focus and is a tab stop; wraps around; stays when there is none.
    void SelectNext(TWinControl* current, bool forward);

    // Toolkit internals.
    platform::PeerKind Kind() const override { return platform::PeerKind::Form; }
    void FillState(platform::ControlState& state) const override;
    TRect ClientRect() const override;
    // Lays out whatever changed since the last time, and tells the peers.
    void EnsureLayout();
    // EnsureLayout, then makes the peers of controls that show now and had none, then gives the
    // keyboard focus to the control that should have it.
    void Flush();
    // The user put the focus on control (its peer knows already).
    void FocusTakenBy(TWinControl* control);
    // control is being destroyed.
    void ControlGone(TControl* control);

protected:
    // Reads the description into this form: its own properties, its controls, the fields and
    // handlers of `binding`, then rescales once for the screen's density.
    void LoadDescription(std::string_view text, const std::string& sourceName, const FormBinding& binding);
    // The same from the construction data the build made of a description.
    void LoadDescription(const FormData& data, const std::string& sourceName, const FormBinding& binding);

    void Realize() override;
    void PeerResized(int clientWidth, int clientHeight) override;
    void PeerCloseRequested() override;
    void PeerWindowStateChanged(TWindowState state) override;
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::Window; }
    AnsiString AccName() const override { return caption_; }
    // Its client area, whatever its window state: the stored bounds are the normal frame's.
    TRect AccFormBounds() const override { return ClientRect(); }

private:
    friend class TControl;
    void ScaleForDensity();
    void PushBounds(TControl* c);
    void FocusOrder(TWinControl* from, bool tabStopsOnly, std::vector<TWinControl*>& out) const;
    void PushFocus();

    TWinControl* activeControl_ = nullptr; // not owned
    const void* pushedFocus_ = nullptr;    // what the peers were last told: a control, this, or null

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
