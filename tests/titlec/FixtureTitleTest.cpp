/*
 * Loads the small fixture title and compares what it compiles to with the entries spelled out by
 * SmallFixtureEntries, byte for byte. The second test runs the check command on the same folder
 * and compares chosen rows of its printed summary. SummaryRows first reduces the column padding to
 * a fixed separator, so the expected rows do not depend on column widths.
 */
#include "FixtureEntries.h"
#include "TitleTestSupport.h"

#include "Command.h"
#include "TitleFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace titlec::test {
namespace {

const std::string SmallFixture = std::string(TITLEC_FIXTURES_DIR) + "/small";

TEST(TitlecFixture, CompilesToTheSpelledOutEntries)
{
    Diagnostics diagnostics;
    const Title title = TitleFolder::Load(SmallFixture, diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    EXPECT_EQ(diagnostics.WarningCount(), 0) << DescribeAll(diagnostics);

    const std::vector<std::string> expected = SmallFixtureEntries();
    const std::vector<std::string> entries = title.Entries();
    // A fatal check, because the loop indexes both lists by the same number.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(entries[i], expected[i]) << EntryName(static_cast<int>(i));
}

// The summary's columns, with each run of blanks between them shown as " | ".
std::vector<std::string> SummaryRows(const std::string& summary)
{
    std::vector<std::string> rows;
    std::istringstream lines(summary);
    for (std::string line; std::getline(lines, line);) {
        std::string row;
        for (size_t i = 0; i < line.size(); ++i) {
            // Two or more blanks separate columns, while a single blank is part of the text: "ab
            // cd e" becomes "ab | cd e".
            if (line.compare(i, 2, "  ") == 0) {
                row += " | ";
                // Stops on the run's last blank, as the loop's own step moves on to the next
                // character. If the line ends in blanks, npos - 1 is stepped to npos and the loop
                // ends.
                i = line.find_first_not_of(' ', i) - 1;
            } else {
                row += line[i];
            }
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(TitlecFixture, CheckSummarisesEveryEntry)
{
    std::ostringstream out, err;
    ASSERT_EQ(Command::Run({"check", SmallFixture}, out, err), Command::Ok) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<std::string> rows = SummaryRows(out.str());
    // One row for each of the 23 entries and one for the closing line, so a row's index is also
    // its entry's index.
    ASSERT_EQ(rows.size(), 24u) << out.str();
    // The sizes count padding and CR LF: article 1 has 9 lines of 85 + 2 bytes, which is 783.
    const std::pair<int, std::string> expected[] = {
        {0, "01.txt | ArticleTitle 1 | 26 bytes, 1 line | Small Steps, \xE2\x80\x9C" "Big\xE2\x80\x9D Results"},
        {1, "01.txt | ArticleText 1 | 783 bytes, 9 lines, width 85"},
        {3, "02.txt | ArticleText 2 | 188 bytes, 2 lines, width 92"},
        {5, "03.txt | ArticleText 3 | 132 bytes, 6 lines, width 20"},
        {18, "10.txt | ArticleTitle 10 | 10 bytes, 1 line | Article 10"},
        {19, "10.txt | ArticleText 10 | 87 bytes, 1 line, width 85"},
        {20, "title.txt | SponsorCaption | 13 bytes, 1 line | \" Go \"see\" us \""},
        {21, "title.txt | SponsorURL | 31 bytes, 1 line | \"https://www.example.net/a?b=1#c\""},
        {22, "title.txt | WindowTitle | 13 bytes, 1 line | \"Fixture Title\""},
        {23, SmallFixture + ": 23 entries, no errors, 0 warnings"},
    };
    for (const auto& [index, row] : expected)
        EXPECT_EQ(rows[index], row) << "summary row " << index;
}

} // namespace
} // namespace titlec::test
