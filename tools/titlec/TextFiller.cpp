/*
 * Breaks words into lines greedily: a word joins the current line while it fits and otherwise
 * opens the next one. An oversized word is reported through diagnostics but still placed, so the
 * returned lines keep the whole text even after an error.
 */
#include "TextFiller.h"

#include "Windows1252.h"

namespace titlec {

std::vector<std::string> TextFiller::Fill(const std::string& marker, const std::vector<Word>& words,
                                          int width, const std::string& file,
                                          Diagnostics& diagnostics)
{
    // The marker and the blank after it take up the indent: with "3." and width 10 the indent is 3
    // and a word has room for 7 characters.
    const size_t indent = marker.empty() ? 0 : marker.size() + 1;
    const size_t room = static_cast<size_t>(width) > indent ? width - indent : 0;
    std::vector<std::string> lines;
    std::string current = marker.empty() ? std::string() : marker + ' ';
    bool currentHasWord = false;
    for (const Word& word : words) {
        if (word.text.size() > room) {
            std::string where = indent == 0 ? "the line width of " + std::to_string(width)
                                            : std::to_string(room) + " characters beside the list marker (line width " +
                                                  std::to_string(width) + ")";
            const size_t shown = 40;
            const std::string quoted = word.text.size() > shown ? word.text.substr(0, shown) + "..." : word.text;
            diagnostics.Error(file, word.line, word.column,
                              "word of " + std::to_string(word.text.size()) + " characters is longer than " +
                                  where + ": '" + Cp1252ToUtf8(quoted) +
                                  "'; break it, or widen the article's lines with a 'Width: N' line "
                                  "after its title (at most 200)");
        }
        // A continuation line already holds its indent in current, so the full width is compared
        // here, not room. Without currentHasWord an oversized word would leave an empty line
        // before it.
        if (currentHasWord && current.size() + 1 + word.text.size() > static_cast<size_t>(width)) {
            lines.push_back(std::move(current));
            current = std::string(indent, ' ');
            currentHasWord = false;
        }
        if (currentHasWord)
            current += ' ';
        current += word.text;
        currentHasWord = true;
    }
    // A marker without words still gives its line; running text without words gives none.
    if (currentHasWord || !marker.empty())
        lines.push_back(std::move(current));
    return lines;
}

} // namespace titlec
