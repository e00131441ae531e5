#include "ArticleParser.h"

#include "SourceText.h"
#include "TextFiller.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace titlec {

namespace {

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the list marker at line[pos] without its blank ("-", "12."), or 0 if none. A
// marker must be followed by a blank and then text.
size_t MarkerLength(const std::string& line, size_t pos)
{
    size_t end = pos;
    if (line[pos] == '-' || line[pos] == '*') {
        end = pos + 1;
    } else {
        while (end < line.size() && IsDigit(line[end]))
            ++end;
        if (end == pos || end >= line.size() || (line[end] != '.' && line[end] != ')'))
            return 0;
        ++end;
    }
    if (end + 1 >= line.size() || line[end] != ' ' || IsBlank(line.substr(end)))
        return 0;
    return end - pos;
}

// "Width: 92" and the like: what belongs on line 2, not in the title.
bool IsWidthHeader(const std::string& line)
{
    const std::string key = "Width";
    if (line.compare(0, key.size(), key) != 0)
        return false;
    const size_t colon = line.find_first_not_of(' ', key.size());
    if (colon == std::string::npos || line[colon] != ':')
        return false;
    const std::string value = Trim(line.substr(colon + 1));
    return !value.empty() && std::all_of(value.begin(), value.end(), IsDigit);
}

struct Group {
    std::string marker;
    std::vector<Word> words;
};

class Body {
public:
    void AddLine(const std::string& line, int lineNumber)
    {
        size_t pos = line.find_first_not_of(' ');
        if (size_t marker = MarkerLength(line, pos); marker > 0 || groups_.empty()) {
            groups_.push_back({line.substr(pos, marker), {}});
            pos += marker;
        }
        std::vector<Word>& words = groups_.back().words;
        while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
            size_t end = line.find(' ', pos);
            if (end == std::string::npos)
                end = line.size();
            words.push_back({line.substr(pos, end - pos), lineNumber, static_cast<int>(pos) + 1});
            pos = end;
        }
    }

    void EndParagraph(Article& article, const std::string& file, Diagnostics& diagnostics)
    {
        if (groups_.empty())
            return;
        const std::string blankLine(article.width, ' ');
        if (!article.text.empty())
            AppendLine(article, blankLine);
        std::vector<TextGroup>& paragraph = article.paragraphs.emplace_back();
        for (const Group& group : groups_) {
            TextGroup& written = paragraph.emplace_back();
            written.marker = group.marker;
            for (const Word& word : group.words)
                written.text += (written.text.empty() ? "" : " ") + word.text;
            for (std::string& line :
                 TextFiller::Fill(group.marker, group.words, article.width, file, diagnostics)) {
                if (line.size() < static_cast<size_t>(article.width))
                    line.resize(article.width, ' ');
                AppendLine(article, line);
                ++written.lineCount;
            }
        }
        groups_.clear();
    }

private:
    static void AppendLine(Article& article, const std::string& line)
    {
        article.text += line;
        article.text += "\r\n";
        ++article.lineCount;
    }

    std::vector<Group> groups_;
};

} // namespace

Article ArticleParser::Parse(std::string_view bytes, const std::string& file,
                             Diagnostics& diagnostics)
{
    Article article;
    article.width = DefaultWidth;
    const std::optional<std::vector<std::string>> decoded = SourceText::Decode(bytes, file, diagnostics);
    if (!decoded)
        return article;
    const std::vector<std::string>& lines = *decoded;
    const int count = static_cast<int>(lines.size());
    if (count == 0) {
        diagnostics.Error(file, 1, 1, "empty file; line 1 must be the article's title");
        return article;
    }

    article.title = Trim(lines[0]);
    if (article.title.empty())
        diagnostics.Error(file, 1, 1, "the article's title is empty; line 1 must be the title");
    else if (IsWidthHeader(article.title))
        diagnostics.Warning(file, 1, 1,
                            "line 1 '" + article.title + "' looks like a header: the article's title "
                            "seems to be missing (line 1 is the title, a Width line comes after it)");

    int i = 1;
    int widthLine = 0;
    bool reportedTitle = false;
    for (; i < count && !IsBlank(lines[i]); ++i) {
        const std::string& line = lines[i];
        size_t colon = line.find(':');
        size_t keyEnd = 0;
        while (keyEnd < line.size() && IsLetter(line[keyEnd]))
            ++keyEnd;
        const bool headerLike = keyEnd > 0 && keyEnd == colon;
        if (!headerLike) {
            if (!reportedTitle && !article.title.empty())
                diagnostics.Error(file, i + 1, 1,
                                  "the title must be one line; put one blank line between the title "
                                  "and the body");
            reportedTitle = true;
            continue;
        }
        const std::string key = line.substr(0, keyEnd);
        if (key != "Width") {
            diagnostics.Error(file, i + 1, 1,
                              "unknown header '" + key +
                                  "'; the only header line is 'Width: N' (and the title is one line)");
            continue;
        }
        if (widthLine != 0) {
            diagnostics.Error(file, i + 1, 1,
                              "Width is given twice (first on line " + std::to_string(widthLine) + ")");
            continue;
        }
        widthLine = i + 1;
        const std::string value = Trim(line.substr(colon + 1));
        size_t valueColumn = line.find_first_not_of(' ', colon + 1);
        valueColumn = valueColumn == std::string::npos ? line.size() + 1 : valueColumn + 1;
        int width = 0;
        const bool digits = !value.empty() && value.size() <= 4 &&
                            std::all_of(value.begin(), value.end(), IsDigit);
        for (size_t k = 0; digits && k < value.size(); ++k)
            width = width * 10 + (value[k] - '0');
        if (!digits || width < MinWidth || width > MaxWidth) {
            diagnostics.Error(file, i + 1, static_cast<int>(valueColumn),
                              "Width must be a whole number from " + std::to_string(MinWidth) + " to " +
                                  std::to_string(MaxWidth) + ", not '" + value + "'");
            continue;
        }
        article.width = width;
    }

    while (i < count && IsBlank(lines[i]))
        ++i;
    // A title that runs on into the text has been reported: the text is there, only not apart.
    if (i >= count && reportedTitle)
        return article;
    if (i >= count) {
        diagnostics.Error(file, i + 1, 1,
                          "the article has no body; after the title comes one blank line, then the text");
        return article;
    }

    Body body;
    for (; i < count; ++i) {
        if (IsBlank(lines[i]))
            body.EndParagraph(article, file, diagnostics);
        else
            body.AddLine(lines[i], i + 1);
    }
    body.EndParagraph(article, file, diagnostics);
    return article;
}

} // namespace titlec
