#include "Windows1252.h"

namespace titlec {

namespace {

// 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char32_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The code page's letters that are a base letter with one accent, by accent: letters[i] with
// the accent is bytes[i]. Those without such a form (Æ, Ð, Ø, Þ, ß and their kind) are not here.
struct Accented {
    char32_t mark;
    const char* letters;
    const char* bytes;
};

constexpr Accented AccentedLetters[] = {
    {0x0300, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},             // grave
    {0x0301, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"}, // acute
    {0x0302, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},             // circumflex
    {0x0303, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},                                 // tilde
    {0x0308, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"}, // diaeresis
    {0x030A, "Aa", "\xC5\xE5"},                                                         // ring above
    {0x030C, "SZsz", "\x8A\x8E\x9A\x9E"},                                             // caron
    {0x0327, "Cc", "\xC7\xE7"},                                                         // cedilla
};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

int Windows1252Byte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] != 0 && HighControls[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

bool IsCombiningMark(char32_t codePoint) { return codePoint >= 0x0300 && codePoint <= 0x036F; }

int Windows1252Composed(char32_t base, char32_t mark)
{
    if (base >= 0x80)
        return -1;
    for (const Accented& accent : AccentedLetters) {
        if (accent.mark != mark)
            continue;
        for (int i = 0; accent.letters[i] != 0; ++i) {
            if (static_cast<char32_t>(accent.letters[i]) == base)
                return static_cast<unsigned char>(accent.bytes[i]);
        }
    }
    return -1;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            AppendUtf8(out, HighControls[b - 0x80] != 0 ? HighControls[b - 0x80] : 0xFFFD);
        else
            AppendUtf8(out, b);
    }
    return out;
}

} // namespace titlec
