/*
 * Declares a caption control whose alignment, bevel and border go into its peer's state, and which
 * can ask for a size that fits its text. The properties forward to the getters and setters, so
 * both ways of changing a value have the same effects. The defaults give a left-aligned text with
 * no frame that sizes itself.
 */
#pragma once
#include "WinControl.h"

namespace vcl {

// A caption in a window of its own, with an optional border and bevel; the text wraps at its
// width.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* AOwner);
    const char* ClassName() const override { return "TStaticText"; }
    static const ClassInfo& Info();

    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    TBevelKind GetBevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind v);
    TStaticBorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle v);

    Property<TStaticText, TAlignment, &TStaticText::GetAlignment, &TStaticText::SetAlignment> Alignment{this};
    Property<TStaticText, bool, &TStaticText::GetAutoSize, &TStaticText::SetAutoSize> AutoSize{this};
    Property<TStaticText, TBevelKind, &TStaticText::GetBevelKind, &TStaticText::SetBevelKind> BevelKind{this};
    Property<TStaticText, TStaticBorderStyle, &TStaticText::GetBorderStyle, &TStaticText::SetBorderStyle> BorderStyle{this};

    platform::PeerKind Kind() const override { return platform::PeerKind::StaticText; }
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::StaticText; }
    void FillState(platform::ControlState& state) const override;
    // The size is that of the caption measured as one line, plus the frame; it is written only
    // while AutoSize is on.
    bool AutoSizeExtent(TSize& size) override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    TBevelKind bevelKind_ = bkNone;
    TStaticBorderStyle borderStyle_ = sbsNone;
};

} // namespace vcl
