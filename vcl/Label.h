#pragma once
#include "Control.h"

namespace vcl {

// A caption drawn on its parent. Opaque unless Transparent: it paints its background in its
// colour, which is how a highlighted link shows.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    const char* ClassName() const override { return "TLabel"; }
    static const ClassInfo& Info();

    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool v);

    Property<TLabel, bool, &TLabel::GetAutoSize, &TLabel::SetAutoSize> AutoSize{this};
    Property<TLabel, TAlignment, &TLabel::GetAlignment, &TLabel::SetAlignment> Alignment{this};
    Property<TLabel, bool, &TLabel::GetTransparent, &TLabel::SetTransparent> Transparent{this};

    platform::PeerKind Kind() const override { return platform::PeerKind::Label; }
    void SetColor(TColor v) override;
    // A label that acts when clicked is a link. A link drawn in clYellow, the highlighter's
    // colour, is the selected one of its links (the article shown). One that does not act and
    // shows a row of one sign only (three or more) is a rule between parts, with no name: a
    // screen reader would otherwise read every dash.
    platform::AccessibleRole AccRole() const override;
    AnsiString AccName() const override;
    unsigned AccStates() const override;
    void FillState(platform::ControlState& state) const override;
    bool AutoSizeExtent(TSize& size) override;

private:
    bool SelectedLink() const { return OnClick && color_ == clYellow && !transparent_; }

    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
    // The last measurement, so an unchanged caption and font are not measured again.
    AnsiString measuredText_;
    FontSpec measuredFont_;
    TSize measured_;
    bool hasMeasure_ = false;
};

// Measures one line of text in a font, remembering nothing.
TSize MeasureCaption(const FontSpec& font, const AnsiString& text);

} // namespace vcl
