/*
 * Describes a shape to its peer by its type, a brush and a pen. The two tools keep their own
 * values but report changes through the shape that owns them, and FillState gathers everything
 * into one state.
 */
#include "Shape.h"
#include "ClassInfo.h"

namespace vcl {

void TShapeTool::SetColor(TColor v)
{
    color_ = v;
    shape_->Changed(platform::chLook);
}

void TShapeTool::SetWidth(int v)
{
    // A negative width becomes 0, which is itself allowed.
    width_ = v < 0 ? 0 : v;
    shape_->Changed(platform::chLook);
}

// Only the addresses are taken here: brush_ and pen_ are constructed after these two pointers.
TShape::TShape(TComponent* AOwner) : TControl(AOwner), Brush(&brush_), Pen(&pen_)
{
    SetRawBounds(Bounds(0, 0, 65, 65));
}

void TShape::SetShape(TShapeType v)
{
    shape_ = v;
    Changed(platform::chLook);
}

void TShape::FillState(platform::ControlState& s) const
{
    TControl::FillState(s);
    // The brush gives only its colour; its width does not reach the state.
    s.brushColor = brush_.GetColor();
    s.penColor = pen_.GetColor();
    s.penWidth = pen_.GetWidth();
    s.shape = shape_;
}

static const EnumName kShapes[] = {{"stRectangle", stRectangle}, {"stSquare", stSquare},
                                   {"stRoundRect", stRoundRect}, {"stRoundSquare", stRoundSquare},
                                   {"stEllipse", stEllipse},     {"stCircle", stCircle}};

const ClassInfo& TShape::Info()
{
    static const ClassInfo info{
        "TShape",
        &TControl::Info(),
        &Create<TShape>,
        {
            VCL_PROPERTY(TShape, "Brush.Color", o.Brush->SetColor(AsColor(v, x))),
            VCL_PROPERTY(TShape, "Pen.Color", o.Pen->SetColor(AsColor(v, x))),
            VCL_PROPERTY(TShape, "Pen.Width", o.Pen->SetWidth(AsIntIn(v, x, 0, MaxCoordinate))),
            VCL_PROPERTY(TShape, "Shape", o.SetShape(AsEnum<TShapeType>(v, x, kShapes))),
        },
    };
    return info;
}

} // namespace vcl
