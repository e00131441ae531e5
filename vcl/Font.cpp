/*
 * Holds a font description and calls OnChange after a setter or Assign has really altered it; the
 * starting values are written straight to spec_ and notify nobody.
 */
#include "Font.h"

namespace vcl {

TFont::TFont()
{
    spec_.name = "MS Sans Serif";
    spec_.height = -11;
    spec_.color = clWindowText;
    spec_.charset = DEFAULT_CHARSET;
}

void TFont::Changed()
{
    // OnChange may be unset, and calling an empty std::function throws.
    if (OnChange)
        OnChange();
}

void TFont::Assign(const FontSpec& wanted)
{
    if (wanted == spec_)
        return;
    spec_ = wanted;
    Changed();
}

// Each setter returns early on an equal value, so writing the same height again notifies nobody; v
// is the setter's own copy and can be moved from.
#define VCL_FONT_SETTER(Setter, Type, field)                                                  \
    void TFont::Setter(Type v)                                                                \
    {                                                                                         \
        if (spec_.field == v)                                                                 \
            return;                                                                           \
        spec_.field = std::move(v);                                                           \
        Changed();                                                                            \
    }

VCL_FONT_SETTER(SetName, AnsiString, name)
VCL_FONT_SETTER(SetHeight, int, height)
VCL_FONT_SETTER(SetColor, TColor, color)
VCL_FONT_SETTER(SetStyle, TFontStyles, style)
VCL_FONT_SETTER(SetCharset, int, charset)

#undef VCL_FONT_SETTER

} // namespace vcl
