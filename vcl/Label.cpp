/*
 * Implements a text label that can size itself to its caption and that reports itself to
 * accessibility by how it is used. Setters store a value and then ask for either a new layout or a
 * repaint, depending on whether the size can change. AccRole decides between link, separator and
 * plain text, and AccName and AccStates follow the same conditions. AutoSizeExtent gives the
 * layout the measured size from a cache, and Info lists the properties a description can set.
 */
#include "Label.h"

#include "ClassInfo.h"

#include <algorithm>
#include <cctype>

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner)
{
    parentColor_ = true;
    SetRawBounds(Bounds(0, 0, 65, 17));
}

void TLabel::SetAutoSize(bool v)
{
    autoSize_ = v;
    InvalidateLayout();
}

void TLabel::SetAlignment(TAlignment v)
{
    alignment_ = v;
    Changed(platform::chLook);
}

void TLabel::SetTransparent(bool v)
{
    transparent_ = v;
    Changed(platform::chLook);
}

void TLabel::FillState(platform::ControlState& s) const
{
    TControl::FillState(s);
    s.alignment = alignment_;
    s.transparent = transparent_;
}

// The link's selected state is sampled on both sides of the change, and an announcement goes out
// only if the new colour flipped it.
void TLabel::SetColor(TColor v)
{
    const bool selected = SelectedLink();
    TControl::SetColor(v);
    if (selected != SelectedLink())
        Announce(platform::AccessibleChange::Selected);
}

namespace {

// Tells whether a caption is a line drawn with one repeated punctuation sign, at least three long,
// ignoring blanks at the ends. " --- " passes; "--" fails on length (last - first is 1), and "- -
// -" fails on its inner blanks.
bool IsRule(const AnsiString& caption)
{
    size_t first = caption.find_first_not_of(' ');
    if (first == AnsiString::npos)
        return false;
    size_t last = caption.find_last_not_of(' ');
    const unsigned char sign = static_cast<unsigned char>(caption[first]);
    if (last - first < 2 || !std::ispunct(sign))
        return false;
    for (size_t i = first; i <= last; ++i)
        if (caption[i] != caption[first])
            return false;
    return true;
}

} // namespace

platform::AccessibleRole TLabel::AccRole() const
{
    // Tested first, so a clickable label made of dashes is still a link and keeps its name.
    if (OnClick)
        return platform::AccessibleRole::Link;
    return IsRule(caption_) && GetAccessibleName().empty() ? platform::AccessibleRole::Separator
                                                           : platform::AccessibleRole::StaticText;
}

AnsiString TLabel::AccName() const
{
    return AccRole() == platform::AccessibleRole::Separator ? AnsiString() : TControl::AccName();
}

unsigned TLabel::AccStates() const
{
    unsigned s = TControl::AccStates();
    if (OnClick) {
        s |= platform::asSelectable;
        if (SelectedLink())
            s |= platform::asSelected;
    }
    return s;
}

TSize MeasureCaption(const FontSpec& font, const AnsiString& text)
{
    // An empty caption still has the height of its font, as if it were one blank.
    TSize size = platform::Current().TextExtent(font, text.empty() ? AnsiString(" ") : text);
    // However long the text, the control stays within what a screen can hold.
    size.cx = std::clamp(size.cx, 0, MaxCoordinate);
    size.cy = std::clamp(size.cy, 0, MaxCoordinate);
    return size;
}

bool TLabel::AutoSizeExtent(TSize& size)
{
    if (!autoSize_)
        return false;
    // Measures again only when the text or font differs from the last measurement. hasMeasure_
    // covers the first call, when an empty caption could equal the initial measuredText_.
    if (!hasMeasure_ || measuredText_ != caption_ || measuredFont_ != font_.Description()) {
        measured_ = MeasureCaption(font_.Description(), caption_);
        measuredText_ = caption_;
        measuredFont_ = font_.Description();
        hasMeasure_ = true;
    }
    size = measured_;
    return true;
}

static const EnumName kAlignments[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

const ClassInfo& TLabel::Info()
{
    // The order of these entries matters: construction data names a property by its place here,
    // followed by those of TControl, so a reordering needs the data generated anew.
    static const ClassInfo info{
        "TLabel",
        &TControl::Info(),
        &Create<TLabel>,
        {
            VCL_PROPERTY(TLabel, "Caption", o.SetCaption(AsString(v, x))),
            VCL_PROPERTY(TLabel, "AutoSize", o.SetAutoSize(AsBool(v, x))),
            VCL_PROPERTY(TLabel, "Alignment", o.SetAlignment(AsEnum<TAlignment>(v, x, kAlignments))),
            VCL_PROPERTY(TLabel, "Transparent", o.SetTransparent(AsBool(v, x))),
        },
    };
    return info;
}

} // namespace vcl
