#pragma once
// Greedy fill of one stored line group: a paragraph's running text, or one list item with its
// hanging indent.
#include "Diagnostics.h"

#include <string>
#include <vector>

namespace titlec {

struct Word {
    std::string text; // Windows-1252 bytes, no blanks
    int line = 1;     // where it was written, for messages
    int column = 1;
};

class TextFiller {
public:
    // marker is empty for running text, else the list marker ("-", "3.") that starts the first
    // line; the item's further lines are indented to the text after it. Returns the lines
    // without their padding. A word that cannot fit in a line is reported and set on a line of
    // its own.
    static std::vector<std::string> Fill(const std::string& marker, const std::vector<Word>& words,
                                         int width, const std::string& file,
                                         Diagnostics& diagnostics);
};

} // namespace titlec
