#pragma once
// What fixtures/small must compile to, spelled out entry by entry.
#include <string>
#include <vector>

namespace titlec::test {

inline std::string Padded(int width, const std::string& line)
{
    return line + std::string(width - line.size(), ' ') + "\r\n";
}

inline std::vector<std::string> SmallFixtureEntries()
{
    const std::string blank85(85, ' ');
    std::vector<std::string> entries = {
        "Small Steps, \x93" "Big\x94 Results",
        // A paragraph filled to exactly 85, a heading, a list with a hanging indent, a list
        // item joined from two source lines, a one-word paragraph.
        Padded(85, "It\x92s easier to keep a habit that starts small. This first paragraph is long enough to") +
            Padded(85, "be filled across more than one stored line, so the greedy fill shows where it breaks.") +
            blank85 + "\r\n" +
            Padded(85, "Three things help:") +
            Padded(85, "- Start with five minutes a day, every day, even when you feel you could easily do") +
            Padded(85, "  much more than that.") +
            Padded(85, "- Keep a note of each day.") +
            blank85 + "\r\n" +
            Padded(85, "Done"),
        "The Same Paragraph at Ninety-Two",
        // The same paragraph breaks elsewhere at 92.
        Padded(92, "It\x92s easier to keep a habit that starts small. This first paragraph is long enough to be") +
            Padded(92, "filled across more than one stored line, so the greedy fill shows where it breaks."),
        "Narrow \"Quoted\" \\ Back",
        // Every byte written out: a word of exactly the width, characters a C++ literal must
        // escape, a Windows-1252 byte followed by a digit, a numbered item indented by four.
        "twentycharacterword1\r\n"
        "fits exactly. Why?\?=\r\n"
        "not \x92" "7.             \r\n"
        "                    \r\n"
        "10. an item with a  \r\n"
        "    hanging indent  \r\n",
    };
    for (int n = 4; n <= 10; ++n) {
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        entries.push_back("Article " + number);
        entries.push_back(Padded(85, "Text " + number + "."));
    }
    entries.push_back(" Go \"see\" us ");
    entries.push_back("https://www.example.net/a?b=1#c");
    entries.push_back("Fixture Title");
    return entries;
}

} // namespace titlec::test
