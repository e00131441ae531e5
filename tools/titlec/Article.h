#pragma once
#include <string>
#include <vector>

namespace titlec {

// One group of an article's body as it was written, before it is filled to the width: a run of
// text, or one list item.
struct TextGroup {
    std::string marker; // "" for running text, else the list marker ("-", "3.")
    std::string text;   // Windows-1252, its words joined by single blanks
    int lineCount = 0;  // the stored lines it fills
};

// One article in its stored form.
struct Article {
    std::string title; // Windows-1252, one line
    int width = 0;     // every line of text is exactly this long
    int lineCount = 0;
    std::string text;  // lines padded to width, each ended by CR LF
    // The body's paragraphs (separated by blank lines), each its groups in order: what the
    // stored lines were filled from, for editions that reflow the text.
    std::vector<std::vector<TextGroup>> paragraphs;
};

} // namespace titlec
