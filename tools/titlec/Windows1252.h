#pragma once
// The one code page every stored text is in.
#include <string>
#include <string_view>

namespace titlec {

// The byte that holds codePoint, or -1 where Windows-1252 has none (this includes the C1
// controls, whose bytes the code page gives to other characters).
int Windows1252Byte(char32_t codePoint);

// The byte of the letter base with the combining accent mark (U+0300 to U+036F) on it, or -1
// where Windows-1252 has no such letter: "e" with U+0301 is 0xE9, "e" with U+0323 is -1.
int Windows1252Composed(char32_t base, char32_t mark);

bool IsCombiningMark(char32_t codePoint);

// For messages and summaries on a UTF-8 terminal.
std::string Windows1252ToUtf8(std::string_view bytes);

} // namespace titlec
