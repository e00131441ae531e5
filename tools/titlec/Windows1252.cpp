#include "Windows1252.h"

namespace titlec {

namespace {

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

} // namespace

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

} // namespace titlec
