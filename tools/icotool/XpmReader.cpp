/*
 * Parses in two stages: the scanner reduces the file to its string literals, and the parser takes
 * these in order as header, colour entries and pixel rows. The order matters, since the header
 * gives the counts and sizes by which the later strings are read, and the rows look up codes that
 * the colour entries defined. All literals are scanned before the header is examined, so an
 * unclosed comment or string anywhere is reported ahead of a fault in the picture's data. The
 * first fault throws, and no partial image is returned.
 */
#include "XpmReader.h"

#include "InputError.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace icotool {

namespace {

// A C string literal of the file, its escapes resolved, with the source column of every
// character so that errors point into the file even after an escape.
struct Literal {
    std::string text;
    int line = 1;
    std::vector<int> columns; // columns[i] is the column of text[i]; one more for its end
};

// A stretch of a literal without blanks; column is its place in the source line, not its index in
// the literal.
struct Word {
    std::string text;
    int column;
};

// Walks the text once, with pos_, line_ and column_ moving together in Advance(). It keeps
// references to the text and the file name, so both must outlive it.
class Scanner {
public:
    Scanner(const std::string& text, const std::string& file) : text_(text), file_(file) {}

    // Comments are recognised before quotes, so a quote inside a comment opens no string.
    // Neighbouring literals stay separate entries, unlike in C, where they would be joined.
    std::vector<Literal> Literals()
    {
        std::vector<Literal> literals;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '/' && Peek(1) == '*')
                SkipBlockComment();
            else if (c == '/' && Peek(1) == '/')
                SkipToEndOfLine();
            else if (c == '"')
                literals.push_back(ReadLiteral());
            else
                Advance();
        }
        return literals;
    }

    // Once Literals() has returned, this is the place behind the file's last character, which the
    // parser reports when strings are missing.
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    char Peek(size_t ahead) const
    {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    // Needs pos_ to be inside the text, which callers check first. Columns count bytes, so a tab
    // counts as one.
    void Advance()
    {
        if (text_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++pos_;
    }

    void SkipBlockComment()
    {
        // The opening place is kept for the error, as the scan would otherwise only know the end
        // of the file.
        const int line = line_, column = column_;
        Advance();
        Advance();
        while (pos_ < text_.size() && !(text_[pos_] == '*' && Peek(1) == '/'))
            Advance();
        if (pos_ >= text_.size())
            throw InputError(file_, line, column, "comment is not closed");
        Advance();
        Advance();
    }

    void SkipToEndOfLine()
    {
        while (pos_ < text_.size() && text_[pos_] != '\n')
            Advance();
    }

    // Starts on the opening quote and leaves the scanner behind the closing one.
    Literal ReadLiteral()
    {
        Literal literal;
        literal.line = line_;
        const int openColumn = column_;
        Advance();
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                throw InputError(file_, literal.line, openColumn, "string is not closed on its line");
            const char c = text_[pos_];
            if (c == '"')
                break;
            // Taken before the escape is resolved, so an escaped character gets the column of its
            // backslash. With the opening quote in column 5, the source "a\"b" yields columns 6,
            // 7, 9 and, for the end, 10.
            literal.columns.push_back(column_);
            if (c == '\\') {
                const char next = Peek(1);
                if (next != '\\' && next != '"')
                    throw InputError(file_, line_, column_,
                                     "unsupported escape; only \\\\ and \\\" are read");
                // Moves onto the escaped character, and the step below passes it, so an escaped
                // quote is not taken for the closing one.
                Advance();
                literal.text += next;
            } else {
                literal.text += c;
            }
            Advance();
        }
        // The extra entry lets errors point at the string's end, and it keeps columns from being
        // empty for an empty string.
        literal.columns.push_back(column_);
        Advance();
        return literal;
    }

    const std::string& text_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splitting starts at index from, which lets ParseColours() leave out the pixel code, where blanks
// are ordinary characters.
std::vector<Word> SplitWords(const Literal& literal, size_t from)
{
    std::vector<Word> words;
    size_t i = from;
    while (i < literal.text.size()) {
        if (IsSpace(literal.text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < literal.text.size() && !IsSpace(literal.text[i]))
            ++i;
        words.push_back({literal.text.substr(start, i - start), literal.columns[start]});
    }
    return words;
}

std::string Quoted(const std::string& s) { return '"' + s + '"'; }

std::string Count(size_t n, const char* noun) { return std::to_string(n) + ' ' + noun + (n == 1 ? "" : "s"); }

// Serves a single Parse() call: next_ moves through literals_ and is not reset, and the colour
// table fills as entries are read.
class Parser {
public:
    Parser(const std::string& text, const std::string& file) : scanner_(text, file), file_(file) {}

    Image Parse()
    {
        literals_ = scanner_.Literals();
        Image image;
        ParseHeader(image);
        ParseColours();
        ParseRows(image);
        if (next_ < literals_.size())
            throw Error(literals_[next_], 0, "unexpected string after the last pixel row");
        return image;
    }

private:
    // Turns an index into the literal's text into a source column. An index past the text is cut
    // to the end column.
    InputError Error(const Literal& at, size_t index, const std::string& message) const
    {
        return InputError(file_, at.line, at.columns[std::min(index, at.columns.size() - 1)], message);
    }

    // The reference stays valid over later calls, since literals_ is not changed once Parse() has
    // filled it.
    const Literal& Next(const std::string& missing)
    {
        if (next_ >= literals_.size())
            throw InputError(file_, scanner_.Line(), scanner_.Column(), "file ends; expected " + missing);
        return literals_[next_++];
    }

    int Number(const Word& word, const Literal& at, const char* what, int max)
    {
        const auto error = [&](const std::string& why) {
            return InputError(file_, at.line, word.column, std::string(what) + ' ' + Quoted(word.text) + why);
        };
        long value = 0;
        // Stopping as soon as the maximum is passed keeps long digit strings from overflowing:
        // "99999999999" with maximum 256 ends at 999. A sign is not a digit and is refused as
        // such.
        for (char c : word.text) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                throw error(" is not a number");
            value = value * 10 + (c - '0');
            if (value > max)
                break;
        }
        if (value < 1 || value > max)
            throw error(" is out of range 1.." + std::to_string(max));
        return static_cast<int>(value);
    }

    void ParseHeader(Image& image)
    {
        const Literal& header = Next("the header \"width height colours chars-per-pixel\"");
        // Exactly four words are accepted, so a header with XPM's optional hotspot numbers is
        // refused.
        const std::vector<Word> words = SplitWords(header, 0);
        if (words.size() != 4)
            throw Error(header, 0,
                        "expected the header \"width height colours chars-per-pixel\", found " +
                            Quoted(header.text));
        // These limits bound all later sizes: at most 256 * 256 = 65536 pixels, in rows of at most
        // 256 * 8 = 2048 characters.
        image.width = Number(words[0], header, "width", XpmReader::MaxSide);
        image.height = Number(words[1], header, "height", XpmReader::MaxSide);
        colourCount_ = Number(words[2], header, "colour count", 1 << 16);
        charsPerPixel_ = Number(words[3], header, "chars per pixel", XpmReader::MaxCharsPerPixel);
    }

    void ParseColours()
    {
        std::map<std::string, int> firstLine;
        for (int i = 0; i < colourCount_; ++i) {
            const Literal& entry = Next("colour entry " + std::to_string(i + 1) + " of " +
                                        std::to_string(colourCount_));
            const size_t cpp = static_cast<size_t>(charsPerPixel_);
            // The code is cut off by length, not at a blank, because it may itself consist of
            // blanks: with 2 characters per pixel, "   c None" defines the code of two blanks. The
            // character behind the code must be a blank.
            if (entry.text.size() <= cpp || !IsSpace(entry.text[cpp]))
                throw Error(entry, std::min(entry.text.size(), cpp),
                            "expected a " + std::to_string(cpp) +
                                "-character code, a space and \"c #RRGGBB\" or \"c None\"");
            const std::string code = entry.text.substr(0, cpp);
            const std::vector<Word> words = SplitWords(entry, cpp);
            if (words.empty())
                throw Error(entry, cpp, "colour entry " + Quoted(code) +
                                            " has no colour; expected \"c #RRGGBB\" or \"c None\"");
            if (words[0].text != "c")
                throw InputError(file_, entry.line, words[0].column,
                                 "unsupported colour key " + Quoted(words[0].text) + "; only \"c\" is read");
            if (words.size() < 2)
                throw Error(entry, entry.text.size(), "expected #RRGGBB or None after \"c\"");
            if (words.size() > 2)
                throw InputError(file_, entry.line, words[2].column,
                                 "unexpected " + Quoted(words[2].text) + " after the colour");
            const Word& value = words[1];
            Rgba colour;
            if (!ParseColour(value.text, colour))
                throw InputError(file_, entry.line, value.column,
                                 "colour " + Quoted(value.text) + " is neither #RRGGBB nor None");
            // emplace() leaves an existing entry alone, so on a repeated code it->second is still
            // the line of the first definition.
            const auto [it, inserted] = firstLine.emplace(code, entry.line);
            if (!inserted)
                throw Error(entry, 0, "code " + Quoted(code) + " is defined twice (first on line " +
                                          std::to_string(it->second) + ")");
            colours_[code] = colour;
        }
    }

    // "None" is accepted in any letter case and gives alpha 0, while #RRGGBB gives alpha 255. On
    // false, colour is left as it was.
    static bool ParseColour(const std::string& text, Rgba& colour)
    {
        if (text.size() == 4) {
            std::string lower;
            for (char c : text)
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "none") {
                colour = Rgba{};
                return true;
            }
        }
        if (text.size() != 7 || text[0] != '#')
            return false;
        // All six digits are checked beforehand because std::stoi would read "1G" as 1 without
        // complaint.
        for (size_t i = 1; i < 7; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text[i])))
                return false;
        const auto byte = [&](size_t at) {
            return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
        };
        // "#FF8000" becomes 255, 128, 0.
        colour = Rgba{byte(1), byte(3), byte(5), 255};
        return true;
    }

    void ParseRows(Image& image)
    {
        const size_t cpp = static_cast<size_t>(charsPerPixel_);
        const size_t expected = static_cast<size_t>(image.width) * cpp;
        image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            const Literal& row = Next("pixel row " + std::to_string(y + 1) + " of " +
                                      std::to_string(image.height));
            // The exact length guarantees that the loop below cuts only whole codes. A short row
            // is reported at its end, a long one at its first surplus character: 16 pixels of 2
            // characters need 32, so a row of 35 is faulted at index 32.
            if (row.text.size() != expected)
                throw Error(row, std::min(row.text.size(), expected),
                            "pixel row " + std::to_string(y + 1) + " has " +
                                Count(row.text.size(), "character") + "; expected " +
                                std::to_string(expected) + " (" + Count(image.width, "pixel") +
                                " of " + std::to_string(cpp) + ")");
            for (size_t at = 0; at < expected; at += cpp) {
                const auto it = colours_.find(row.text.substr(at, cpp));
                if (it == colours_.end())
                    throw Error(row, at, "unknown pixel code " + Quoted(row.text.substr(at, cpp)));
                image.pixels.push_back(it->second);
            }
        }
    }

    Scanner scanner_;
    // Refers to the caller's string; the parser is a temporary inside XpmReader::Parse() and does
    // not outlive it.
    const std::string& file_;
    std::vector<Literal> literals_;
    size_t next_ = 0;
    int colourCount_ = 0;
    int charsPerPixel_ = 0;
    std::map<std::string, Rgba> colours_;
};

} // namespace

Image XpmReader::Parse(const std::string& text, const std::string& fileName)
{
    return Parser(text, fileName).Parse();
}

} // namespace icotool
