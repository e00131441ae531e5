/*
 * Keeps a list of GDI fonts keyed by name, height, style and charset, searched linearly and
 * extended on a miss. Drawing and measuring both go through Find, so they use the same font handle
 * for the same description.
 */
#include "Win32Fonts.h"

#include "Win32Paint.h"

namespace vcl::platform::win32 {

Win32Fonts::Win32Fonts() = default;

Win32Fonts::~Win32Fonts()
{
    if (measure_)
        DeleteDC(measure_);
    for (Entry& e : entries_)
        DeleteObject(e.font);
}

// The reference points into the vector, so a later Find that adds an entry may invalidate it.
Win32Fonts::Entry& Win32Fonts::Find(const FontSpec& wanted)
{
    for (Entry& e : entries_) {
        const FontSpec& d = e.description;
        if (d.name == wanted.name && d.height == wanted.height && d.style == wanted.style &&
            d.charset == wanted.charset)
            return e;
    }
    WString face = Wide(wanted.name);
    // A face name holds at most LF_FACESIZE - 1 = 31 characters plus the terminator; longer ones
    // are cut.
    if (face.size() >= LF_FACESIZE)
        face.resize(LF_FACESIZE - 1);
    const TFontStyles style = wanted.style;
    HFONT font = CreateFontW(wanted.height, 0, 0, 0, (style & fsBold) ? FW_BOLD : FW_NORMAL, (style & fsItalic) != 0,
                             (style & fsUnderline) != 0, (style & fsStrikeOut) != 0, static_cast<BYTE>(wanted.charset),
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             W(face));
    // The stock font is stored under the wanted description, so creation is not tried again.
    // Deleting a stock object in the destructor does no harm.
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    entries_.push_back(Entry{wanted, font, -1});
    return entries_.back();
}

HFONT Win32Fonts::Get(const FontSpec& description) { return Find(description).font; }

TSize Win32Fonts::Measure(const FontSpec& description, std::string_view text)
{
    Entry& e = Find(description);
    if (!measure_)
        measure_ = CreateCompatibleDC(nullptr);
    HGDIOBJ before = SelectObject(measure_, e.font);
    // Read once per font and independent of the text, so an empty string still gets the full
    // height.
    if (e.height < 0) {
        TEXTMETRICW tm{};
        e.height = GetTextMetricsW(measure_, &tm) ? tm.tmHeight : 0;
    }
    WString w = Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(measure_, W(w), static_cast<int>(w.size()), &size);
    // Puts the previous font back, so no cached font is still selected in the DC when the
    // destructor deletes them.
    SelectObject(measure_, before);
    return TSize{static_cast<int>(size.cx), e.height};
}

} // namespace vcl::platform::win32
