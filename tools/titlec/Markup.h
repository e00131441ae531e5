#pragma once
// What the e-book and the web edition have in common: text made safe for (X)HTML, and an
// article's body as reflowable markup built from the paragraphs the article parser found.
#include "Article.h"

#include <string>
#include <string_view>

namespace titlec {

// Windows-1252 bytes as UTF-8 with &, <, > and " escaped.
std::string Escape(std::string_view windows1252);

class Markup {
public:
    // The body's paragraphs, list items and short lines, one element a line, each line begun by
    // indent. A paragraph that is one stored line is a short line (class "line"); list items
    // with "-" or "*" are an unordered list, numbered ones an ordered list keeping their
    // numbers. Only elements that are the same in HTML and XHTML are used.
    static std::string ArticleBody(const Article& article, const std::string& indent);
};

} // namespace titlec
