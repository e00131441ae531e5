#pragma once
// Reads one article file: the title on line 1, optional "Width: N" header lines, one blank
// line, then the body. The body's paragraphs (separated by blank lines) are filled to the width;
// a list item ("- ", "* ", "1. ", "1) ", numbers up to 99) starts a stored line of its own with a
// hanging indent. Inside a paragraph a line starts an item only where that is beyond doubt (see
// Body in the .cpp); a line that merely starts like one is warned about.
#include "Article.h"
#include "Diagnostics.h"

#include <string>
#include <string_view>

namespace titlec {

class ArticleParser {
public:
    static constexpr int DefaultWidth = 85;
    static constexpr int MinWidth = 20;
    static constexpr int MaxWidth = 200;

    // Problems go to diagnostics; the article is only meaningful if none was an error.
    static Article Parse(std::string_view bytes, const std::string& file, Diagnostics& diagnostics);
};

} // namespace titlec
