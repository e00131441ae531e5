/*
 * Keeps a static text's look and works out the size its caption needs. Alignment, bevel and border
 * changes are reported as look changes and are part of what FillState hands over; the auto-size
 * switch concerns layout and is not in that state. AutoSizeExtent measures with the helper
 * declared beside the label and adds room for the frame.
 */
#include "StaticText.h"
#include "ClassInfo.h"

#include "Label.h"

namespace vcl {

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner)
{
    SetRawBounds(Bounds(0, 0, 65, 17));
}

void TStaticText::SetAlignment(TAlignment v)
{
    alignment_ = v;
    Changed(platform::chLook);
}

void TStaticText::SetAutoSize(bool v)
{
    autoSize_ = v;
    InvalidateLayout();
}

void TStaticText::SetBevelKind(TBevelKind v)
{
    bevelKind_ = v;
    Changed(platform::chLook);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle v)
{
    borderStyle_ = v;
    Changed(platform::chLook);
}

void TStaticText::FillState(platform::ControlState& s) const
{
    TWinControl::FillState(s);
    s.alignment = alignment_;
    s.bevelKind = bevelKind_;
    // Kept in a field apart from the borderStyle that a memo fills, as the two styles are
    // different enums.
    s.staticBorder = borderStyle_;
}

bool TStaticText::AutoSizeExtent(TSize& size)
{
    // With auto-size off, size is left untouched.
    if (!autoSize_)
        return false;
    size = MeasureCaption(font_.Description(), caption_);
    // Room for the border and the bevel on both sides.
    int frame = (borderStyle_ != sbsNone ? 1 : 0) + (bevelKind_ != bkNone ? 2 : 0);
    // With sbsSingle and bkFlat the frame is 1 + 2 = 3, so a text of 40 by 13 asks for 46 by 19.
    size.cx += 2 * frame;
    size.cy += 2 * frame;
    return true;
}

static const EnumName kAlignments[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
static const EnumName kBevelKinds[] = {{"bkNone", bkNone}, {"bkTile", bkTile}, {"bkSoft", bkSoft}, {"bkFlat", bkFlat}};
static const EnumName kBorderStyles[] = {{"sbsNone", sbsNone}, {"sbsSingle", sbsSingle}, {"sbsSunken", sbsSunken}};

const ClassInfo& TStaticText::Info()
{
    static const ClassInfo info{
        "TStaticText",
        &TControl::Info(),
        &Create<TStaticText>,
        {
            VCL_PROPERTY(TStaticText, "Caption", o.SetCaption(AsString(v, x))),
            VCL_PROPERTY(TStaticText, "Alignment", o.SetAlignment(AsEnum<TAlignment>(v, x, kAlignments))),
            VCL_PROPERTY(TStaticText, "AutoSize", o.SetAutoSize(AsBool(v, x))),
            VCL_PROPERTY(TStaticText, "BevelKind", o.SetBevelKind(AsEnum<TBevelKind>(v, x, kBevelKinds))),
            VCL_PROPERTY(TStaticText, "BorderStyle",
                         o.SetBorderStyle(AsEnum<TStaticBorderStyle>(v, x, kBorderStyles))),
        },
    };
    return info;
}

} // namespace vcl
