// How an article's body becomes its stored lines.
#include "TitleTestSupport.h"

#include "ArticleParser.h"

#include <gtest/gtest.h>

namespace titlec::test {
namespace {

// One body and the lines it must be stored as. The test puts a title and a Width header in front
// of the body, parses it, and rebuilds the whole stored text from width and lines, so a case
// spells out neither the header nor the padding.
struct FormCase {
    // Becomes part of the test's name through PrintTo, so it must be unique in its table and hold
    // only letters, digits and underscores, or GoogleTest rejects the suite.
    const char* name;
    // Goes into the Width header, where the parser accepts 20 to 200, so 20 is the narrowest width
    // a case can use.
    int width;
    std::string body; // after "Title\nWidth: N\n\n"
    std::vector<std::string> lines; // stored lines before padding; "" is a separator line
};

// Names the case in test names and failure messages.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// Several bodies sit right on the width. "aaaa bbbb cccc ddddd" is exactly 20 characters and stays
// on one line; one more d makes 21, so that word moves down. "10) ten ten ten ten" is 19 long, so
// the fifth "ten" wraps and is indented by four, the length of "10) ". The quoted word is 20 bytes
// in Windows-1252 but 24 in UTF-8, so it fits only when stored characters are counted. Its
// literals are split because a hex escape would otherwise swallow the letters a to f that follow
// it.
const FormCase FormCases[] = {
    {"WordThatEndsExactlyAtTheWidth", 20, "aaaa bbbb cccc ddddd eeee\n", {"aaaa bbbb cccc ddddd", "eeee"}},
    {"WordOneCharacterTooMany", 20, "aaaa bbbb cccc dddddd eeee\n", {"aaaa bbbb cccc", "dddddd eeee"}},
    {"SourceLinesAreJoinedAndBlanksCollapse", 30, "  one   two\nthree\n   four  \n",
     {"one two three four"}},
    {"OneBlankLineBetweenParagraphs", 20, "\n\none\n\n\n\ntwo\n\n\n", {"one", "", "two"}},
    {"HeadingStaysALine", 30, "A Heading\n\nThe text follows here.\n", {"A Heading", "", "The text follows here."}},
    {"DashItems", 20, "Items:\n- first item wraps here\n- second\n",
     {"Items:", "- first item wraps", "  here", "- second"}},
    {"StarItem", 20, "* one two three four\n", {"* one two three four"}},
    {"NumberedItemsIndentToTheirText", 20, "9. nine nine nine nine\n10) ten ten ten ten ten\n",
     {"9. nine nine nine", "   nine", "10) ten ten ten ten", "    ten"}},
    {"ItemContinuesOnTheNextSourceLine", 20, "- first part\n  and more of it\n",
     {"- first part and", "  more of it"}},
    {"BlanksAfterTheMarkerCollapse", 20, "-    spaced\n", {"- spaced"}},
    {"NotMarkers", 40, "-dash\n3.5 km\n-\n(a) b\n1.\n", {"-dash 3.5 km - (a) b 1."}},
    {"Windows1252BytesCountOneEach", 20, "\xE2\x80\x9C" "abcdefghijklmnopq\xE2\x80\x9D" "r\n",
     {"\x93" "abcdefghijklmnopq\x94" "r"}},
};

class TitlecArticleForm : public testing::TestWithParam<FormCase> {};

TEST_P(TitlecArticleForm, StoresTheExpectedLines)
{
    const FormCase& c = GetParam();
    Diagnostics diagnostics;
    // The header's own blank line comes before the body, so a body such as "\n\none" adds further
    // blank lines there, and these must leave no separator lines at the top.
    const Article article = ArticleParser::Parse(
        "Title\nWidth: " + std::to_string(c.width) + "\n\n" + c.body, "a.txt", diagnostics);
    // Ends the case on an error, so that the failure shows the diagnostics and not a trail of text
    // mismatches.
    ASSERT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    EXPECT_EQ(diagnostics.WarningCount(), 0) << DescribeAll(diagnostics);
    EXPECT_EQ(article.width, c.width);
    // Compares the stored text as a whole, so wrong padding or a lost separator line fails just as
    // a wrong word break does.
    EXPECT_EQ(article.text, StoredText(c.width, c.lines));
    // Separator lines count too: {"one", "", "two"} must give 3.
    EXPECT_EQ(article.lineCount, static_cast<int>(c.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlecArticleForm, testing::ValuesIn(FormCases), testing::PrintToStringParamName());

// The expected lines show how the parser took a doubtful line: an item starts a new stored line,
// while text is joined to what precedes it. "The club was founded in 2019." is 29 of 30
// characters, so the year was joined and "It" wrapped. Where a paragraph begins with the number,
// the wrapped line tells: "out." has no indent, as it would have under an item.
struct ListLineCase {
    const char* name;
    std::string body; // after "Title\nWidth: 30\n\n", so the body's first line is line 4
    std::vector<std::string> lines;
    const char* warning = ""; // "" for none, else the start of the one warning, at:
    int line = 0;
    // Counts from 1 and points at the marker, not at the start of its line: 3 for "  * on the
    // map."
    int column = 0;
};

// Names the case in test names and failure messages.
void PrintTo(const ListLineCase& c, std::ostream* os) { *os << c.name; }

// A line inside a paragraph that starts like a list item: an item where the text leaves no
// doubt, otherwise the text it continues, with a warning when it could have been meant as one.
const ListLineCase ListLineCases[] = {
    {"WrappedBeforeAYear", "The club was founded in\n2019. It grew.\n", {"The club was founded in 2019.", "It grew."}, ""},
    {"AParagraphStartingWithAYearIsText", "2019. A good year for walking out.\n",
     {"2019. A good year for walking", "out."}, ""},
    {"ZeroIsNoNumberOfAList", "0. nought nought nought nought nought\n",
     {"0. nought nought nought nought", "nought"}, ""},
    {"WrappedBeforeADash", "We walked on\n- slowly - to the end.\n", {"We walked on - slowly - to the", "end."},
     "'-' is taken as part of the text before it, not as a list item: inside a paragraph an item starts "
     "only after another item or after a line ending in ':'; to make it an item, end the line before with "
     "':' or put a blank line before it; to keep it as text without this warning, move '-' to the end of "
     "the line before", 5, 1},
    {"WrappedBeforeAStar", "Look for the\n  * on the map.\n", {"Look for the * on the map."},
     "'*' is taken as part of the text before it", 5, 3},
    {"WrappedBeforeASmallNumber", "The count was\n12. Then it rose.\n", {"The count was 12. Then it", "rose."},
     "'12.' is taken as part of the text before it, not as a list item: inside a paragraph an item "
     "starts only after another item or after a line ending in ':'; to make it an item, put a blank line "
     "before it", 5, 1},
    {"ItemsAfterALeadIn", "Bring:\n- water\n* a hat\n", {"Bring:", "- water", "* a hat"}, ""},
    {"NumbersAfterALeadInFromOne", "Steps:\n1. go out\n2) come back\n", {"Steps:", "1. go out", "2) come back"},
     ""},
    {"NumbersAfterALeadInNotFromOne", "Steps:\n3. go out\n", {"Steps: 3. go out"},
     "'3.' is taken as part of the text before it, not as a list item: a numbered list starts at 1; "
     "to make it an item, number it 1 or put a blank line before it", 5, 1},
    {"NumberOutOfSequence", "1. one\n3. three\n", {"1. one 3. three"},
     "'3.' is taken as part of the text before it, not as a list item: the next number of this list "
     "is 2; to make it an item, number it 2 or put a blank line before it", 5, 1},
    {"ContinuedItemThenTheNext", "- first\n  still first\n- second\n", {"- first still first", "- second"}, ""},
    {"BulletsInsideANumberedList", "1. Bring:\n- water\n2. Go.\n", {"1. Bring:", "- water", "2. Go."}, ""},
    {"NumberedListAfterBullets", "- a\n1. b\n", {"- a", "1. b"}, ""},
    {"TheNumberingOfAListAfterABlankLineGoesOn", "Text:\n\n7. seven\n", {"Text:", "", "7. seven"}, ""},
};

class TitlecListLine : public testing::TestWithParam<ListLineCase> {};

// A doubtful marker has to do two things at once, be joined as text and be reported, so the stored
// text is checked before the cases part ways over the warning.
TEST_P(TitlecListLine, IsAnItemOnlyWithoutDoubt)
{
    const ListLineCase& c = GetParam();
    Diagnostics diagnostics;
    const Article article = ArticleParser::Parse("Title\nWidth: 30\n\n" + c.body, "a.txt", diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    EXPECT_EQ(article.text, StoredText(30, c.lines));
    // Without an expected warning the case ends here, since there is no diagnostic to look at
    // below.
    if (std::string(c.warning).empty()) {
        EXPECT_EQ(diagnostics.WarningCount(), 0) << DescribeAll(diagnostics);
        return;
    }
    // Must be an ASSERT: with no warning at all, the access to the first element below would be
    // out of range. Errors were ruled out above, so that element is the warning.
    ASSERT_EQ(diagnostics.WarningCount(), 1) << DescribeAll(diagnostics);
    const Diagnostic& d = diagnostics.All()[0];
    EXPECT_EQ(d.line, c.line);
    EXPECT_EQ(d.column, c.column);
    // Searching backwards from position 0 can match only at position 0, which makes this a test
    // for a prefix.
    EXPECT_EQ(d.message.rfind(c.warning, 0), 0u) << d.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlecListLine, testing::ValuesIn(ListLineCases), testing::PrintToStringParamName());

struct AccentCase {
    const char* name;
    const char* decomposed; // UTF-8: a letter, then its combining accent(s)
    // One byte for each accented letter, so its length is also the number of letters; TwoInARow
    // has two.
    const char* stored;     // the Windows-1252 bytes
};

// Names the case in test names and failure messages.
void PrintTo(const AccentCase& c, std::ostream* os) { *os << c.name; }

// "e" and the bytes CC 81, which are U+0301 in UTF-8, must become the single byte E9. The rows
// giving 9F, 9A and 8E have letters that Windows-1252 has and Latin-1 lacks, so composing within
// Latin-1 alone would fail them.
const AccentCase AccentCases[] = {
    {"GraveCapitalA", "A\xCC\x80", "\xC0"},
    {"AcuteE", "e\xCC\x81", "\xE9"},
    {"AcuteCapitalY", "Y\xCC\x81", "\xDD"},
    {"CircumflexO", "o\xCC\x82", "\xF4"},
    {"TildeN", "n\xCC\x83", "\xF1"},
    {"DiaeresisU", "u\xCC\x88", "\xFC"},
    {"DiaeresisY", "y\xCC\x88", "\xFF"},
    {"DiaeresisCapitalYOutsideLatin1", "Y\xCC\x88", "\x9F"},
    {"RingCapitalA", "A\xCC\x8A", "\xC5"},
    {"CedillaC", "c\xCC\xA7", "\xE7"},
    {"CaronS", "s\xCC\x8C", "\x9A"},
    {"CaronCapitalZ", "Z\xCC\x8C", "\x8E"},
    {"TwoInARow", "e\xCC\x81" "e\xCC\x80", "\xE9\xE8"},
};

class TitlecComposedAccent : public testing::TestWithParam<AccentCase> {};

TEST_P(TitlecComposedAccent, IsStoredAsTheOneLetter)
{
    const AccentCase& c = GetParam();
    Diagnostics diagnostics;
    // The tab is there for its error, whose column shows how many characters were counted before
    // it. The accented letter stands in both title and body, since both must be composed.
    const Article article = ArticleParser::Parse(
        std::string("Caf") + c.decomposed + "\nWidth: 20\n\nx" + c.decomposed + "\tx\n", "a.txt", diagnostics);
    EXPECT_EQ(article.title, std::string("Caf") + c.stored);
    // The error does not end the parsing: the tab is stored as a blank, and the article can still
    // be compared.
    EXPECT_EQ(article.text, StoredText(20, {std::string("x") + c.stored + " x"}));
    // The letter and its accent are one character: the tab after them is at column 2 + letters.
    const int column = 2 + static_cast<int>(std::string(c.stored).size());
    ASSERT_EQ(diagnostics.All().size(), 1u) << DescribeAll(diagnostics);
    // For "e\xCC\x81" the x is column 1, the letter column 2 and the tab column 3; for TwoInARow
    // the tab is at 4. Counting bytes would put the first of these at 5.
    EXPECT_EQ(Diagnostics::Format(diagnostics.All()[0]),
              "a.txt:4:" + std::to_string(column) + ": error: tab character; use blanks");
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlecComposedAccent, testing::ValuesIn(AccentCases), testing::PrintToStringParamName());

TEST(TitlecArticleFile, ByteOrderMarkAndCrLfReadLikePlainLf)
{
    // Has no Width header, which is why the width checked at the end is the default one.
    const std::string plain = "Title \xE2\x80\x99s\n\nSome text\nmore text\n\nNext.\n";
    // The byte order mark must vanish; kept, it would become the start of the title.
    std::string windows = "\xEF\xBB\xBF";
    for (char c : plain)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);

    Diagnostics diagnostics;
    const Article a = ArticleParser::Parse(plain, "a.txt", diagnostics);
    // Both parses share one Diagnostics, so the single check below covers both files.
    const Article b = ArticleParser::Parse(windows, "b.txt", diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    EXPECT_EQ(a.title, "Title \x92s");
    EXPECT_EQ(b.title, a.title);
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(a.width, ArticleParser::DefaultWidth);
}

TEST(TitlecArticleFile, TitleIsTrimmed)
{
    Diagnostics diagnostics;
    // The body's last line has no line end, which must be no error either.
    const Article article = ArticleParser::Parse("  Spaced Title  \n\nText.", "a.txt", diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    EXPECT_EQ(article.title, "Spaced Title");
}

struct Utf8Case {
    const char* name;
    std::string line;
    // In "\xE2\x80\x99\xFF" the first three bytes are one character, so the bad byte is in column
    // 2, not 4.
    int column;
    const char* message;
};

// Names the case in test names and failure messages.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// Malformed sequences each give one error at the column where they start; columns count
// characters, not bytes.
const Utf8Case Utf8Cases[] = {
    {"LoneContinuationByte", "ab\x80" "c", 3, "not valid UTF-8 (byte 0x80)"},
    {"OverlongEncoding", "\xC0\xAF", 1, "not valid UTF-8 (byte 0xC0)"},
    {"EncodedSurrogate", "x\xED\xA0\x80", 2, "not valid UTF-8 (byte 0xED)"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", 1, "not valid UTF-8 (byte 0xF4)"},
    {"InvalidLeadByte", "\xE2\x80\x99\xFF", 2, "not valid UTF-8 (byte 0xFF)"},
    {"FourByteCharacter", "\xE2\x80\x9C\xF0\x9F\x98\x80", 2, "character U+1F600"},
    {"ByteOrderMarkInsideTheText", "a\xEF\xBB\xBF", 2, "character U+FEFF"},
    {"C1Control", "\xC2\x85", 1, "character U+0085 cannot be stored"},
};

class TitlecUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(TitlecUtf8, IsReportedOnceWhereItStarts)
{
    const Utf8Case& c = GetParam();
    Diagnostics diagnostics;
    ArticleParser::Parse("Title\n\n" + c.line + "\n", "a.txt", diagnostics);
    // "\xED\xA0\x80" is three bytes but one fault, so a reader that went on byte by byte after the
    // first error would fail here.
    ASSERT_EQ(diagnostics.ErrorCount(), 1) << DescribeAll(diagnostics);
    const Diagnostic& d = diagnostics.All()[0];
    EXPECT_EQ(d.line, 3);
    EXPECT_EQ(d.column, c.column);
    EXPECT_EQ(d.message.rfind(c.message, 0), 0u) << d.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlecUtf8, testing::ValuesIn(Utf8Cases), testing::PrintToStringParamName());

TEST(TitlecDiagnostics, ABinaryFileStopsAfterTheLimit)
{
    Diagnostics diagnostics;
    ArticleParser::Parse("Title\n\n" + std::string(500, '\xFF'), "a.txt", diagnostics);
    // The closing message is an error itself, hence one more than the limit. The limit has to stay
    // below the 500 bad bytes written above for this to hold.
    EXPECT_EQ(diagnostics.ErrorCount(), Diagnostics::MaxErrorsPerFile + 1);
    EXPECT_EQ(diagnostics.All().back().message,
              "too many problems in this file; the rest of it is not checked");
}

} // namespace
} // namespace titlec::test
