#pragma once
#include <string>

namespace titlec {

// One article in its stored form.
struct Article {
    std::string title; // Windows-1252, one line
    int width = 0;     // every line of text is exactly this long
    int lineCount = 0;
    std::string text;  // lines padded to width, each ended by CR LF
};

} // namespace titlec
