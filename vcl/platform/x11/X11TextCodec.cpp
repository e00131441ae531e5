/*
 * Converts between the program's UTF-32 text and the byte encodings UTF-8, Latin-1 and compound
 * text. Both decoders pass each character through AppendCharacter, which evens out line breaks and
 * drops control characters; the encoders leave line breaks as they are. Bad input never fails a
 * conversion: a replacement character or a question mark takes its place.
 */
#include "X11TextCodec.h"

namespace vcl::platform::x11 {

namespace {

// Keeps line breaks as one '\n' and drops the control characters a text area does not show.
void AppendCharacter(std::u32string& out, char32_t c, bool& afterCr)
{
    // A CR gives the line break at once, and an LF right after it is swallowed, so "\r\n\n"
    // becomes two breaks. The caller keeps afterCr from call to call, starting at false for each
    // text.
    bool wasCr = afterCr;
    afterCr = c == U'\r';
    if (c == U'\r') {
        out += U'\n';
        return;
    }
    if (c == U'\n') {
        if (!wasCr)
            out += U'\n';
        return;
    }
    if ((c < 0x20 && c != U'\t') || c == 0x7F)
        return;
    out += c;
}

} // namespace

std::string ToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values past the last code point have no UTF-8 form, so U+FFFD is written
        // for them.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u32string FromUtf8(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    bool afterCr = false;
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow; -1 marks one that cannot start a character,
        // such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra > 0 ? (c & (0x3F >> extra)) : 0;
        // Keeps the loop below from reading past the end when the last character is cut short.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // The least value each length may encode. It rejects overlong forms: C0 80 decodes to 0,
        // below the 0x80 that two bytes need. The index is good because ok implies that extra is
        // not negative.
        static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            AppendCharacter(out, 0xFFFD, afterCr);
            // Only one byte is skipped, so decoding picks up at the next valid lead byte. A text
            // ending in E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        AppendCharacter(out, cp, afterCr);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string ToLatin1(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += c <= 0xFF ? static_cast<char>(c) : '?';
    return out;
}

std::u32string FromLatin1(std::string_view latin1)
{
    std::u32string out;
    out.reserve(latin1.size());
    bool afterCr = false;
    // The unsigned type matters: a signed 0xE9 would widen to a huge value instead of U+00E9.
    for (unsigned char b : latin1)
        AppendCharacter(out, b, afterCr);
    return out;
}

bool FitsLatin1(std::u32string_view text)
{
    for (char32_t c : text)
        if (c > 0xFF)
            return false;
    return true;
}

// Latin-1 characters are written as single bytes and runs of others as UTF-8 between ESC % G and
// ESC % @. So "a", U+0416, "b" becomes a, ESC % G, D0 96, ESC % @, b.
std::string ToCompoundText(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inUtf8 = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool latin1 = c <= 0xFF;
        if (latin1 && inUtf8) {
            out += "\x1B%@";
            inUtf8 = false;
        }
        if (latin1) {
            // Control characters other than tab and newline, 0x7F to 0x9F included, become
            // question marks.
            const bool allowed = c == U'\t' || c == U'\n' || (c >= 0x20 && c < 0x7F) || c >= 0xA0;
            out += allowed ? static_cast<char>(c) : '?';
            continue;
        }
        if (!inUtf8) {
            out += "\x1B%G";
            inUtf8 = true;
        }
        out += ToUtf8(text.substr(i, 1));
    }
    // A text that ends inside a UTF-8 run still has to close it.
    if (inUtf8)
        out += "\x1B%@";
    return out;
}

} // namespace vcl::platform::x11
