/*
 * Decodes an article into lines, reads the title and the header lines up to the first blank line,
 * and gives the rest line by line to a Body, which gathers one paragraph's groups and writes them
 * out filled when the paragraph ends. The width must be settled before that, since filling and
 * padding depend on it. Most faults are reported and the reading goes on, so one run can show
 * several. Words carry their line and column through to the filler, along with the diagnostics.
 */
#include "ArticleParser.h"

#include "SourceText.h"
#include "TextFiller.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace titlec {

namespace {

// Only the space counts as blank, as in Trim() and in the word splitting, so all three agree on
// where text begins.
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

// Plain comparisons do not depend on the locale and also work for Windows-1252 bytes above 127,
// which are negative where char is signed.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The list marker at line[pos] without its blank: "-", "*", or a number from 1 to 99 with "." or
// ")". A marker must be followed by a blank and then text. Larger numbers are years and the
// like ("2019. "), never markers.
struct Marker {
    size_t length = 0; // 0: the line starts with no marker
    int number = 0;    // 0 for "-" and "*"
};

// pos must be the index of a character in line. "12. Text" gives length 3 and number 12.
Marker MarkerAt(const std::string& line, size_t pos)
{
    Marker marker;
    size_t end = pos;
    if (line[pos] == '-' || line[pos] == '*') {
        end = pos + 1;
    } else {
        // Up to three digits are read so that a number that is too long can be told apart: "100."
        // leaves three digits and is refused below, as is "0.", while "07." counts as 7.
        while (end < line.size() && IsDigit(line[end]) && end - pos < 3)
            marker.number = marker.number * 10 + (line[end++] - '0');
        if (end == pos || end - pos > 2 || marker.number == 0 || end >= line.size() ||
            (line[end] != '.' && line[end] != ')'))
            return Marker();
        ++end;
    }
    // end is now just behind the marker. "-5" fails for want of a blank, and "- " because no text
    // follows.
    if (end + 1 >= line.size() || line[end] != ' ' || IsBlank(line.substr(end)))
        return Marker();
    marker.length = end - pos;
    return marker;
}

// "Width: 92" and the like: what belongs on line 2, not in the title.
bool IsWidthHeader(const std::string& line)
{
    const std::string key = "Width";
    if (line.compare(0, key.size(), key) != 0)
        return false;
    // Blanks before the colon are tolerated, and the value must be all digits, so a title such as
    // "Width: a guide" is not suspected.
    const size_t colon = line.find_first_not_of(' ', key.size());
    if (colon == std::string::npos || line[colon] != ':')
        return false;
    const std::string value = Trim(line.substr(colon + 1));
    return !value.empty() && std::all_of(value.begin(), value.end(), IsDigit);
}

// One list item, or a run of text with an empty marker. Each group becomes one TextGroup of the
// article.
struct Group {
    std::string marker;
    std::vector<Word> words;
};

// A line inside a paragraph starts a list item only where the text leaves no doubt: the line
// before it belongs to an item or ends in ':', and its marker is "-", "*", the number 1 or the
// number after the paragraph's last numbered item. Any other line that starts like an item joins
// the text before it, with a warning that says how to have it either way.
class Body {
public:
    // line must not be blank, since the positions found in it are used as indexes unchecked;
    // Parse() sends blank lines to EndParagraph() instead.
    void AddLine(const std::string& line, int lineNumber, const std::string& file, Diagnostics& diagnostics)
    {
        size_t pos = line.find_first_not_of(' ');
        const Marker marker = MarkerAt(line, pos);
        if (marker.length > 0) {
            const std::string text = line.substr(pos, marker.length);
            if (const std::string reason = NotAnItemBecause(marker); reason.empty()) {
                groups_.push_back({text, {}});
                // Skips the marker so that it is not stored again as a word. When the line is
                // refused as an item, pos stays and the marker becomes ordinary text.
                pos += marker.length;
                // "-" and "*" leave the count alone, so "1.", "-", "2." is accepted as a sequence.
                if (marker.number > 0)
                    lastNumber_ = marker.number;
            } else {
                diagnostics.Warning(file, lineNumber, static_cast<int>(pos) + 1,
                                    "'" + text + "' is taken as part of the text before it, not as a list "
                                    "item: " + reason + "; to keep it as text without this warning, move '" +
                                    text + "' to the end of the line before");
            }
        }
        // Only a paragraph's first line can find no group. Later lines without a marker join the
        // last group, so an item may run over several lines without indentation.
        if (groups_.empty())
            groups_.push_back({});
        std::vector<Word>& words = groups_.back().words;
        // Only the words are kept, so several blanks between them have no effect on the filled
        // text.
        while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
            size_t end = line.find(' ', pos);
            if (end == std::string::npos)
                end = line.size();
            words.push_back({line.substr(pos, end - pos), lineNumber, static_cast<int>(pos) + 1});
            pos = end;
        }
        // Blanks at the end are passed over, so a line ending in ":  " still introduces a list.
        lastCharacter_ = line[line.find_last_not_of(' ')];
    }

    // Does nothing when no line was gathered, so repeated blank lines and the final call after
    // trailing ones add no empty paragraph.
    void EndParagraph(Article& article, const std::string& file, Diagnostics& diagnostics)
    {
        if (groups_.empty())
            return;
        const std::string blankLine(article.width, ' ');
        // The separator goes in front of each paragraph but the first, so the text neither begins
        // nor ends with a separator line.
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
                // Pads only: with width 85 a line of 80 gets 5 blanks. Without the test, resize()
                // would cut a longer line.
                if (line.size() < static_cast<size_t>(article.width))
                    line.resize(article.width, ' ');
                AppendLine(article, line);
                ++written.lineCount;
            }
        }
        // lastCharacter_ may keep its value, because with no groups NotAnItemBecause() returns
        // before reading it.
        groups_.clear();
        lastNumber_ = 0;
    }

private:
    // "" when a line that starts with marker starts a list item here, else why it does not and
    // how to make it one.
    std::string NotAnItemBecause(const Marker& marker) const
    {
        // A paragraph's first line may carry any number from 1 to 99: a list opened with "7." goes
        // on with "8.".
        if (groups_.empty())
            return std::string();
        const bool listMayGoOn = !groups_.back().marker.empty() || lastCharacter_ == ':';
        const bool numberFits = marker.number == 0 || marker.number == 1 || marker.number == lastNumber_ + 1;
        const std::string blankLine = "put a blank line before it";
        if (listMayGoOn && numberFits)
            return std::string();
        // The missing context is named before a wrong number, and ending the line before with ':'
        // is suggested only where that alone would be enough.
        if (!listMayGoOn)
            return "inside a paragraph an item starts only after another item or after a line ending in "
                   "':'; to make it an item, " +
                   (numberFits ? "end the line before with ':' or " + blankLine : blankLine);
        // After "2.", a line starting with "4." is told that 3 is next; before any numbered item
        // the next number is 1.
        const std::string next = std::to_string(lastNumber_ + 1);
        return (lastNumber_ == 0 ? "a numbered list starts at 1" : "the next number of this list is " + next) +
               "; to make it an item, number it " + next + " or " + blankLine;
    }

    // All stored lines are added here, which keeps lineCount in step with the text.
    static void AppendLine(Article& article, const std::string& line)
    {
        article.text += line;
        article.text += "\r\n";
        ++article.lineCount;
    }

    std::vector<Group> groups_;
    char lastCharacter_ = 0; // the last one of the paragraph's previous line
    int lastNumber_ = 0;     // of the paragraph's last numbered item, 0 if none
};

} // namespace

Article ArticleParser::Parse(std::string_view bytes, const std::string& file,
                             Diagnostics& diagnostics)
{
    Article article;
    // Set first, so the article has a width on every early return and when a Width line is
    // refused.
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
    // Holds the line of the first Width header even if its value is refused, so a second one still
    // counts as a repeat.
    int widthLine = 0;
    bool reportedTitle = false;
    for (; i < count && !IsBlank(lines[i]); ++i) {
        const std::string& line = lines[i];
        size_t colon = line.find(':');
        size_t keyEnd = 0;
        while (keyEnd < line.size() && IsLetter(line[keyEnd]))
            ++keyEnd;
        // The letters must run right up to the first colon: "Width: 92" has both at 5, but "Part
        // two: x" has 4 and 8 and is text. Without a colon the two cannot be equal.
        const bool headerLike = keyEnd > 0 && keyEnd == colon;
        if (!headerLike) {
            if (!reportedTitle && !article.title.empty())
                diagnostics.Error(file, i + 1, 1,
                                  "the title must be one line; put one blank line between the title "
                                  "and the body");
            // Set also when the title is empty and nothing is reported here; it later suppresses
            // the complaint about a missing body.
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
        // A missing value is reported just behind the end of the line.
        valueColumn = valueColumn == std::string::npos ? line.size() + 1 : valueColumn + 1;
        int width = 0;
        // Four digits at most keep the sum below within 9999, far from overflow.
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
            body.AddLine(lines[i], i + 1, file, diagnostics);
    }
    // The last paragraph need not have a blank line after it, so it is ended here.
    body.EndParagraph(article, file, diagnostics);
    return article;
}

} // namespace titlec
