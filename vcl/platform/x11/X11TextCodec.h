#pragma once
// Code points to and from the texts around the platform: UTF-8 from the input method and the
// clipboard, Latin-1 for the clipboard's STRING target, and compound text for window titles.
// Inside a text area a line break is one '\n'; the program's Windows-1252 texts go in and out of
// a text area through its store (edit/X11TextStore.h).
#include <string>
#include <string_view>

namespace vcl::platform::x11 {

// Typed or pasted text: malformed sequences become U+FFFD, line ends become '\n', other control
// characters (but the tab) are dropped.
std::u32string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);
// ICCCM's STRING: Latin-1 with LF line ends; characters outside Latin-1 become '?'.
std::string ToLatin1(std::u32string_view text);
std::u32string FromLatin1(std::string_view latin1);
bool FitsLatin1(std::u32string_view text);
// ICCCM's COMPOUND_TEXT: ASCII and Latin-1 as themselves, every run of other characters in a
// UTF-8 segment (ESC % G ... ESC % @), which libX11 decodes in every locale; control characters
// other than tab and line feed become '?'.
std::string ToCompoundText(std::u32string_view text);

} // namespace vcl::platform::x11
