/*
 * Declares a shape made of an outline type, a fill brush and an outline pen. One tool class serves
 * for both, and each tool points back to its shape, so setting Color or Width on either ends in a
 * change report from the shape itself.
 */
#pragma once
#include "Control.h"

namespace vcl {

class TShape;

// The fill and the outline of a shape. Changes repaint the shape.
class TShapeTool {
public:
    explicit TShapeTool(TShape* shape, TColor color) : shape_(shape), color_(color) {}
    // A copied tool would still report to the shape of the tool it was copied from.
    TShapeTool(const TShapeTool&) = delete;
    TShapeTool& operator=(const TShapeTool&) = delete;
    TColor GetColor() const { return color_; }
    void SetColor(TColor v);
    int GetWidth() const { return width_; }
    void SetWidth(int v);

    Property<TShapeTool, TColor, &TShapeTool::GetColor, &TShapeTool::SetColor> Color{this};
    Property<TShapeTool, int, &TShapeTool::GetWidth, &TShapeTool::SetWidth> Width{this};

private:
    TShape* shape_; // not owned
    TColor color_;
    int width_ = 1;
};

class TShape : public TControl {
public:
    explicit TShape(TComponent* AOwner);
    const char* ClassName() const override { return "TShape"; }
    static const ClassInfo& Info();

    TShapeType GetShape() const { return shape_; }
    void SetShape(TShapeType v);

    Property<TShape, TShapeType, &TShape::GetShape, &TShape::SetShape> Shape{this};
    TShapeTool* const Brush; // brush_, owned
    TShapeTool* const Pen;   // pen_, owned

    platform::PeerKind Kind() const override { return platform::PeerKind::Shape; }
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::Graphic; }
    void FillState(platform::ControlState& state) const override;

private:
    friend class TShapeTool;
    TShapeType shape_ = stRectangle;
    // The tools merely store the pointer, as the shape is still under construction here.
    TShapeTool brush_{this, clWhite};
    TShapeTool pen_{this, clBlack};
};

} // namespace vcl
