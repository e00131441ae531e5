// Links a content table generated from fixtures/small by the build, so the generated C++ itself
// (escapes, explicit lengths) is checked, not only the compiler's idea of the entries.
#include "FixtureEntries.h"
#include "TitleTestSupport.h"

#include "ContentTable.h"

#include <gtest/gtest.h>

namespace titlec::test {
namespace {

TEST(TitlecGeneratedTable, HoldsTheSpelledOutEntries)
{
    const std::vector<std::string> expected = SmallFixtureEntries();
    ASSERT_EQ(static_cast<size_t>(ContentTable::EntryCount), expected.size());
    for (int i = 0; i < ContentTable::EntryCount; ++i)
        EXPECT_EQ(ContentTable::Entry(i), expected[i]) << EntryName(i);
}

// The articles are decoded as far as each read needs: the last one first decodes those before it
// on the way, and a read after every article has been read once decodes the stream again.
TEST(TitlecGeneratedTable, GivesTheArticlesInAnyOrderAndAgain)
{
    const std::vector<std::string> expected = SmallFixtureEntries();
    for (int round = 1; round <= 2; ++round)
        for (int n = ContentTable::ArticleCount; n >= 1; --n)
            EXPECT_EQ(ContentTable::ArticleText(n), expected[2 * (n - 1) + 1]) << "round " << round << ", article " << n;
    EXPECT_EQ(ContentTable::ArticleTitle(10), expected[18]);
}

} // namespace
} // namespace titlec::test
