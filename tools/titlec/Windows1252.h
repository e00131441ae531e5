#pragma once
// The one code page every stored text is in. Its table and the UTF-8 code are the program's
// own (vcl/platform/Cp1252.h); the accented letters are what only the compiler needs.
#include "Cp1252.h"

namespace titlec {

using vcl::platform::Cp1252FromCodePoint;
using vcl::platform::Cp1252ToUtf8;
using vcl::platform::Utf8Sequence;

// The byte of the letter base with the combining accent mark (U+0300 to U+036F) on it, or -1
// where Windows-1252 has no such letter: "e" with U+0301 is 0xE9, "e" with U+0323 is -1.
int Windows1252Composed(char32_t base, char32_t mark);

bool IsCombiningMark(char32_t codePoint);

} // namespace titlec
