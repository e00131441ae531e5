/*
 * Declares a control whose border and up to two bevels narrow the area inside it. The outer and
 * inner bevels share one width, and each takes that much from every side unless it is bvNone. The
 * setters keep the widths in range, and the properties go through them, so assigning to a property
 * has the same effect as calling its setter.
 */
#pragma once
#include "WinControl.h"

namespace vcl {

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    const char* ClassName() const override { return "TPanel"; }
    static const ClassInfo& Info();

    TBevelCut GetBevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v);
    TBevelCut GetBevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v);
    int GetBevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v);
    int GetBorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);

    Property<TPanel, TBevelCut, &TPanel::GetBevelOuter, &TPanel::SetBevelOuter> BevelOuter{this};
    Property<TPanel, TBevelCut, &TPanel::GetBevelInner, &TPanel::SetBevelInner> BevelInner{this};
    Property<TPanel, int, &TPanel::GetBevelWidth, &TPanel::SetBevelWidth> BevelWidth{this};
    Property<TPanel, int, &TPanel::GetBorderWidth, &TPanel::SetBorderWidth> BorderWidth{this};
    Property<TPanel, TAlignment, &TPanel::GetAlignment, &TPanel::SetAlignment> Alignment{this};

    platform::PeerKind Kind() const override { return platform::PeerKind::Panel; }
    void FillState(platform::ControlState& state) const override;
    // Inside the border and the bevels.
    TRect ClientRect() const override;

private:
    // The constructor sets only the bounds, so a new panel starts from these values: one bevel of
    // width 1, an inset of 1 on each side.
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

} // namespace vcl
