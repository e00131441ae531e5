#pragma once
#include "Property.h"
#include "platform/PlatformTypes.h"

#include <functional>

namespace vcl {

constexpr int ANSI_CHARSET = kAnsiCharset;
constexpr int DEFAULT_CHARSET = kDefaultCharset;

class TFont {
public:
    TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    // Copies the description, and tells the listener once if anything changed.
    void Assign(const FontSpec& wanted);
    const FontSpec& Description() const { return spec_; }

    AnsiString GetName() const { return spec_.name; }
    void SetName(AnsiString v);
    int GetHeight() const { return spec_.height; }
    void SetHeight(int v);
    TColor GetColor() const { return spec_.color; }
    void SetColor(TColor v);
    TFontStyles GetStyle() const { return spec_.style; }
    void SetStyle(TFontStyles v);
    int GetCharset() const { return spec_.charset; }
    void SetCharset(int v);

    Property<TFont, AnsiString, &TFont::GetName, &TFont::SetName> Name{this};
    Property<TFont, int, &TFont::GetHeight, &TFont::SetHeight> Height{this};
    Property<TFont, TColor, &TFont::GetColor, &TFont::SetColor> Color{this};
    Property<TFont, TFontStyles, &TFont::GetStyle, &TFont::SetStyle> Style{this};
    Property<TFont, int, &TFont::GetCharset, &TFont::SetCharset> Charset{this};

    // Called after every change; the owning control listens to keep its peer and layout current.
    std::function<void()> OnChange;

private:
    void Changed();
    FontSpec spec_;
};

} // namespace vcl
