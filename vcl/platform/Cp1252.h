#pragma once
// The one converter between the program's Windows-1252 texts and the platforms' Unicode.
#include <string>
#include <string_view>

namespace vcl::platform {

// Every byte maps to one code point; the five bytes Windows-1252 leaves undefined map to
// U+FFFD rather than to a control character.
char32_t Cp1252ToCodePoint(unsigned char byte);
std::string Cp1252ToUtf8(std::string_view text);
std::u16string Cp1252ToUtf16(std::string_view text);
std::u32string Cp1252ToUtf32(std::string_view text);
// Back from UTF-8 (text the user typed): characters Windows-1252 cannot hold become '?', and so
// do malformed sequences.
std::string Utf8ToCp1252(std::string_view text);
// Back from UTF-16 (a native text control's contents): the same rule; a surrogate pair is one
// character, so one '?', and a lone surrogate is '?' too.
std::string Utf16ToCp1252(std::u16string_view text);

} // namespace vcl::platform
