// The shipped title in its stored form, checked on the bytes: once as the compiler makes them
// from content/title, and once as they are compiled into the program.
#include "TitleTestSupport.h"

#include "ContentTable.h"
#include "TitleFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace titlec::test {
namespace {

// Selects where the fixture takes its entries from, so that the same checks run on both.
enum class Source { ShippedFolder, CompiledIn };

// GoogleTest finds this by argument-dependent lookup, and the suite's name generator uses the text
// as part of the test name, so it must stay free of blanks and punctuation.
void PrintTo(Source source, std::ostream* os)
{
    *os << (source == Source::ShippedFolder ? "ShippedFolder" : "CompiledIn");
}

// Only text closed by CR LF counts as a line: "a\r\nb\r\n" gives two lines and no empty third, and
// a tail without CR LF is dropped.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

// An empty line counts as blank too, not only one made of padding.
bool IsBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

class TitlecShippedTitle : public testing::TestWithParam<Source> {
protected:
    // Fills entries_ before each test. A skip or a failed ASSERT here keeps the test body from
    // running, so the bodies do not index an empty list.
    void SetUp() override
    {
        if (GetParam() == Source::CompiledIn) {
            std::error_code error;
            // Compares the folders themselves, not the spelling of their paths. With the error
            // argument, a folder that does not exist gives false, and so a skip, where the other
            // overload would throw.
            if (!std::filesystem::equivalent(TITLEC_SHIPPED_TITLE_DIR, TITLEC_BUILT_TITLE_DIR, error))
                GTEST_SKIP() << "this build compiles in " << TITLEC_BUILT_TITLE_DIR
                             << ", not the shipped title";
            for (int i = 0; i < ContentTable::EntryCount; ++i)
                entries_.push_back(ContentTable::Entry(i));
            return;
        }
        Diagnostics diagnostics;
        const Title title = TitleFolder::Load(TITLEC_SHIPPED_TITLE_DIR, diagnostics);
        ASSERT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
        entries_ = title.Entries();
    }

    // Articles are numbered from 1 and stored as title and text in turn: article 3 has entries 4
    // and 5. Entries 20 to 22 hold the sponsor caption, its address and the window title.
    const std::string& TitleOf(int n) const { return entries_[2 * (n - 1)]; }
    const std::string& TextOf(int n) const { return entries_[2 * (n - 1) + 1]; }

    std::vector<std::string> entries_;
};

TEST_P(TitlecShippedTitle, HasTwentyThreeEntries)
{
    EXPECT_EQ(entries_.size(), 23u);
}

TEST_P(TitlecShippedTitle, TextsAreCrLfLinesEndingInCrLf)
{
    for (int n = 1; n <= 10; ++n) {
        const std::string& text = TextOf(n);
        // Must be fatal: for a shorter text, size() - 2 would wrap round and substr would throw.
        ASSERT_GE(text.size(), 2u) << "article " << n;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "article " << n << " must end with CR LF";
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "article " << n << ": LF without CR at " << i;
            }
            if (text[i] == '\r') {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n')
                    << "article " << n << ": CR without LF at " << i;
            }
        }
    }
}

TEST_P(TitlecShippedTitle, EveryLineIsPaddedToTheArticlesWidth)
{
    for (int n = 1; n <= 10; ++n) {
        const std::vector<std::string> lines = SplitLines(TextOf(n));
        ASSERT_FALSE(lines.empty()) << "article " << n;
        // The first line sets the width for the article, so a text that mixes lines of 85 and 92
        // fails even though both widths are allowed.
        const size_t width = lines[0].size();
        EXPECT_TRUE(width == 85 || width == 92) << "article " << n << " has width " << width;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].size(), width) << "article " << n << ", line " << i + 1;
    }
}

TEST_P(TitlecShippedTitle, ParagraphsAreSeparatedByOneBlankLine)
{
    for (int n = 1; n <= 10; ++n) {
        const std::vector<std::string> lines = SplitLines(TextOf(n));
        ASSERT_FALSE(lines.empty()) << "article " << n;
        EXPECT_FALSE(IsBlank(lines.front())) << "article " << n << " starts with a blank line";
        EXPECT_FALSE(IsBlank(lines.back())) << "article " << n << " ends with a blank line";
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(IsBlank(lines[i]) && IsBlank(lines[i - 1]))
                << "article " << n << ": two blank lines at line " << i + 1;
        // The first and last lines were checked not to be blank, so a blank line found here lies
        // between two paragraphs.
        const bool hasParagraphs =
            std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsBlank(l); });
        EXPECT_TRUE(hasParagraphs) << "article " << n << " is one paragraph";
    }
}

TEST_P(TitlecShippedTitle, TextsAreAsciiWithTypographicQuotes)
{
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        // Among the first 20 entries the odd ones are article texts; line ends are allowed in
        // those alone.
        const bool text = i < 20 && i % 2 == 1;
        for (size_t k = 0; k < entries_[i].size(); ++k) {
            // Plain char may be signed, and bytes such as 0x92 would then compare as negative. The
            // range 0x91 to 0x94 holds the curly quotes of Windows-1252.
            auto b = static_cast<unsigned char>(entries_[i][k]);
            const bool allowed = (b >= 0x20 && b <= 0x7E) || (b >= 0x91 && b <= 0x94) ||
                                 (text && (b == '\r' || b == '\n'));
            EXPECT_TRUE(allowed) << EntryName(i) << ": byte 0x" << std::hex << int(b) << std::dec
                                 << " at " << k;
        }
    }
}

TEST_P(TitlecShippedTitle, TextSizes)
{
    for (int n = 1; n <= 10; ++n) {
        // Padding and CR LF are counted, so the limits allow 45 to 52 lines at width 85, or 41 to
        // 48 at width 92.
        EXPECT_GE(TextOf(n).size(), 3853u) << "article " << n;
        EXPECT_LE(TextOf(n).size(), 4605u) << "article " << n;
    }
}

TEST_P(TitlecShippedTitle, TitlesAreOneLineOf30To52Characters)
{
    for (int n = 1; n <= 10; ++n) {
        EXPECT_GE(TitleOf(n).size(), 30u) << "title " << n << ": " << TitleOf(n);
        EXPECT_LE(TitleOf(n).size(), 52u) << "title " << n << ": " << TitleOf(n);
        EXPECT_EQ(TitleOf(n).find_first_of("\r\n"), std::string::npos) << "title " << n;
        // An empty title would count as starting with a blank here.
        EXPECT_FALSE(IsBlank(TitleOf(n).substr(0, 1))) << "title " << n << " starts with a blank";
    }
}

TEST_P(TitlecShippedTitle, SponsorCaptionHasOneBlankAtEachEnd)
{
    const std::string& caption = entries_[20];
    // Two blanks and one character are the least that can pass; anything shorter would make the
    // index checks below overlap or run outside the string.
    ASSERT_GE(caption.size(), 3u) << "'" << caption << "'";
    EXPECT_EQ(caption[0], ' ');
    EXPECT_NE(caption[1], ' ');
    EXPECT_EQ(caption[caption.size() - 1], ' ');
    EXPECT_NE(caption[caption.size() - 2], ' ');
    EXPECT_EQ(caption.find_first_of("\r\n"), std::string::npos);
}

TEST_P(TitlecShippedTitle, SponsorUrlIsHttpOnAnExampleDomain)
{
    const std::string& url = entries_[21];
    const std::string scheme = "http://";
    ASSERT_EQ(url.rfind(scheme, 0), 0u) << url;
    // The host ends at the first '/', '?', '#' or ':' after the scheme. If there is none, the
    // count is still huge and substr takes the rest.
    std::string host = url.substr(scheme.size(), url.find_first_of("/?#:", scheme.size()) - scheme.size());
    bool example = false;
    for (const std::string domain : {"example.com", "example.org", "example.net"}) {
        example = example || host == domain ||
                  (host.size() > domain.size() &&
                   host.compare(host.size() - domain.size() - 1, std::string::npos, "." + domain) == 0);
    }
    EXPECT_TRUE(example) << "host " << host;
    EXPECT_EQ(url.find_first_of(" \r\n"), std::string::npos) << url;
}

TEST_P(TitlecShippedTitle, WindowTitleIsShort)
{
    const std::string& windowTitle = entries_[22];
    EXPECT_FALSE(windowTitle.empty());
    EXPECT_LE(windowTitle.size(), 40u) << windowTitle;
    EXPECT_EQ(windowTitle.find_first_of("\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, TitlecShippedTitle, testing::Values(Source::ShippedFolder, Source::CompiledIn),
                         testing::PrintToStringParamName());

// Whatever title this build compiles in, the program holds exactly what titlec makes of it.
TEST(TitlecCompiledInTable, IsWhatTheCompilerMakesOfTheTitleFolder)
{
    // Loads the folder this build was made from, which need not be the shipped one, so this check
    // is not skipped for another title.
    Diagnostics diagnostics;
    const Title title = TitleFolder::Load(TITLEC_BUILT_TITLE_DIR, diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    const std::vector<std::string> entries = title.Entries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(ContentTable::EntryCount));
    for (int i = 0; i < ContentTable::EntryCount; ++i)
        EXPECT_EQ(ContentTable::Entry(i), entries[i]) << EntryName(i);
}

} // namespace
} // namespace titlec::test
