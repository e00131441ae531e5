/*
 * Turns a panel's bevels and border into two results: the client area left inside them and the
 * look given to its peer. A setter that moves the inner edge invalidates the layout, and one that
 * alters the state reports a look change; the bevel setters do both. ClientRect works out the
 * inset on each call, so there is no stored rectangle to keep up to date.
 */
#include "Panel.h"
#include "ClassInfo.h"

namespace vcl {

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) { SetRawBounds(Bounds(0, 0, 185, 41)); }

void TPanel::SetBevelOuter(TBevelCut v)
{
    bevelOuter_ = v;
    InvalidateLayout();
    Changed(platform::chLook);
}

void TPanel::SetBevelInner(TBevelCut v)
{
    bevelInner_ = v;
    InvalidateLayout();
    Changed(platform::chLook);
}

void TPanel::SetBevelWidth(int v)
{
    // Widths below 1 become 1; a bevel is taken away with bvNone, not with a zero width.
    bevelWidth_ = v < 1 ? 1 : v;
    InvalidateLayout();
    Changed(platform::chLook);
}

// FillState carries no border width, so the layout alone has to be redone.
void TPanel::SetBorderWidth(int v)
{
    borderWidth_ = v < 0 ? 0 : v;
    InvalidateLayout();
}

void TPanel::SetAlignment(TAlignment v)
{
    alignment_ = v;
    Changed(platform::chLook);
}

TRect TPanel::ClientRect() const
{
    TRect r = TWinControl::ClientRect();
    // A border of 2 with both bevels at width 3 insets each side by 2 + 3 + 3 = 8. bvSpace takes
    // room too, as only bvNone is left out.
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone)
        inset += bevelWidth_;
    if (bevelInner_ != bvNone)
        inset += bevelWidth_;
    r.Left += inset;
    r.Top += inset;
    r.Right -= inset;
    r.Bottom -= inset;
    return r;
}

void TPanel::FillState(platform::ControlState& s) const
{
    TWinControl::FillState(s);
    s.bevelOuter = bevelOuter_;
    s.bevelInner = bevelInner_;
    s.bevelWidth = bevelWidth_;
    s.alignment = alignment_;
}

static const EnumName kBevels[] = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
static const EnumName kAlignments[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

const ClassInfo& TPanel::Info()
{
    static const ClassInfo info{
        "TPanel",
        &TControl::Info(),
        &Create<TPanel>,
        {
            VCL_PROPERTY(TPanel, "Caption", o.SetCaption(AsString(v, x))),
            VCL_PROPERTY(TPanel, "BevelOuter", o.SetBevelOuter(AsEnum<TBevelCut>(v, x, kBevels))),
            VCL_PROPERTY(TPanel, "BevelInner", o.SetBevelInner(AsEnum<TBevelCut>(v, x, kBevels))),
            VCL_PROPERTY(TPanel, "BevelWidth", o.SetBevelWidth(AsIntIn(v, x, 1, MaxCoordinate))),
            VCL_PROPERTY(TPanel, "BorderWidth", o.SetBorderWidth(AsIntIn(v, x, 0, MaxCoordinate))),
            VCL_PROPERTY(TPanel, "Alignment", o.SetAlignment(AsEnum<TAlignment>(v, x, kAlignments))),
        },
    };
    return info;
}

} // namespace vcl
