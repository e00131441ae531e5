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

} // namespace
} // namespace titlec::test
