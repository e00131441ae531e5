/*
 * Converts text between Windows-1252 and Unicode, one character at a time. Both directions share
 * one table for bytes 0x80 to 0x9F, since elsewhere byte and code point are the same number. Going
 * to Unicode cannot fail; coming back, whatever has no byte turns into a question mark and the
 * conversion carries on.
 */
#include "Cp1252.h"

namespace vcl::platform {

static const char16_t kHigh[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char32_t Cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

int Cp1252FromCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // U+FFFD fills the undefined slots, so it is kept out of the search; otherwise it would match
    // slot 1 and come back as 0x81. A real match such as 0x201A sits in slot 2 and gives 0x82.
    for (int i = 0; cp != 0xFFFD && i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

static void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough because the code points passed in come from single Windows-1252
        // bytes and stay below 0x10000. For example, 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (unsigned char c : text)
        AppendUtf8(out, Cp1252ToCodePoint(c));
    return out;
}

std::u16string Cp1252ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out += static_cast<char16_t>(Cp1252ToCodePoint(c));
    return out;
}

std::u32string Cp1252ToUtf32(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out += Cp1252ToCodePoint(c);
    return out;
}

static char ByteOr(char32_t cp, char fallback)
{
    const int byte = Cp1252FromCodePoint(cp);
    return byte < 0 ? fallback : static_cast<char>(byte);
}

int Utf8Sequence(std::string_view text, size_t i, char32_t* codePoint)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // The caller must pass i below text.size(). Leads 0x80 to 0xC1 are continuation bytes or could
    // only begin overlong forms, and those from 0xF5 lie past the Unicode range, so both give 0.
    const int length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    // The lead's own bits: those below its length bits (the mask keeps their closing 0).
    char32_t cp = lead & (0xFF >> length);
    // The second byte's range is narrower after E0, ED, F0 and F4: that rules out overlong
    // forms, surrogates and code points past U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (int k = 1; k < length; ++k) {
        if (i + k >= text.size())
            return 0;
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < low || next > high)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. The
        // narrowed range applies to the second byte alone, so it is widened again after that.
        cp = (cp << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    *codePoint = cp;
    return length;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out; // what one key press or one paste gives: growing it costs nothing to speak of
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const int length = Utf8Sequence(text, i, &cp);
        out += length > 0 ? ByteOr(cp, '?') : '?';
        // A malformed sequence advances by one byte, so the loop always ends and picks up at the
        // next good lead: E2 82 41 gives two question marks and then A.
        i += length > 0 ? length : 1;
    }
    return out;
}

std::string Utf16ToCp1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t c = text[i];
        // The second unit is looked at only if there is one; a high surrogate at the very end
        // falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += '?';
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out += '?';
        } else {
            out += ByteOr(c, '?');
        }
    }
    return out;
}

} // namespace vcl::platform
