#include "TextFiller.h"

namespace titlec {

std::vector<std::string> TextFiller::Fill(const std::string& marker, const std::vector<Word>& words,
                                          int width, const std::string& file,
                                          Diagnostics& diagnostics)
{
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
            diagnostics.Error(file, word.line, word.column,
                              "word of " + std::to_string(word.text.size()) +
                                  " characters is longer than " + where);
        }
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
    if (currentHasWord || !marker.empty())
        lines.push_back(std::move(current));
    return lines;
}

} // namespace titlec
