#pragma once
// A title's text file as lines of Windows-1252 bytes.
#include "Diagnostics.h"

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
    static std::vector<std::string> Decode(std::string_view bytes, const std::string& file,
                                           Diagnostics& diagnostics);
};

} // namespace titlec
