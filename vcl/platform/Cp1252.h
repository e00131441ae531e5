#pragma once
// The one converter between Windows-1252 texts and Unicode: the program's platforms use it at
// their boundary, and the title compiler (tools/titlec) reads its UTF-8 sources with it.
#include <string>
#include <string_view>

namespace vcl::platform {

// Every byte maps to one code point; the five bytes Windows-1252 leaves undefined map to
// U+FFFD rather than to a control character.
char32_t Cp1252ToCodePoint(unsigned char byte);
// The byte that holds codePoint, or -1 where Windows-1252 has none (this includes the C1
// controls, whose bytes the code page gives to other characters, and U+FFFD).
int Cp1252FromCodePoint(char32_t codePoint);
std::string Cp1252ToUtf8(std::string_view text);
std::u16string Cp1252ToUtf16(std::string_view text);
std::u32string Cp1252ToUtf32(std::string_view text);
// The length of the well-formed UTF-8 sequence at text[i], with its code point in *codePoint;
// 0 for a malformed one (a stray or cut-off byte, an overlong form, a surrogate, past U+10FFFF).
int Utf8Sequence(std::string_view text, size_t i, char32_t* codePoint);
// Back from UTF-8 (text the user typed): characters Windows-1252 cannot hold become '?', and so
// does each byte of a malformed sequence.
std::string Utf8ToCp1252(std::string_view text);
// Back from UTF-16 (a native text control's contents): the same rule; a surrogate pair is one
// character, so one '?', and a lone surrogate is '?' too.
std::string Utf16ToCp1252(std::u16string_view text);

} // namespace vcl::platform
