#pragma once
// A title's text file as lines of Windows-1252 bytes.
#include "Diagnostics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titlec {

class SourceText {
public:
    // Decodes UTF-8 (a leading byte order mark is skipped; lines end in LF or CR LF). Every
    // fault is reported with its position: malformed UTF-8, a character Windows-1252 cannot
    // hold, a tab or other control character, a lone CR. Each faulty character still takes one
    // byte in its line ('?', or a blank for a tab), so byte i of a line is always column i + 1.
    // A letter followed by a combining accent (e and U+0301) is stored as the one accented
    // letter where the code page has it. A file whose lines all end in CR alone (old Mac line
    // ends) gets one error for it and is then read with CR as its line end.
    // Returns nothing, after one error that says so, for a file in UTF-16 or UTF-32, and for one
    // that reads as Windows-1252 (two or more places outside ASCII, none of them UTF-8; the
    // error is at the first): read as UTF-8 they would only give a flood of errors that do not
    // help.
    static std::optional<std::vector<std::string>> Decode(std::string_view bytes, const std::string& file,
                                                          Diagnostics& diagnostics);
};

} // namespace titlec
