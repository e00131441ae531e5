#include "ContentTable.h"

#include <stdexcept>

namespace ContentTable {

static int ArticleIndex(int n, int offset)
{
    if (n < 1 || n > ArticleCount)
        throw std::out_of_range("article number " + std::to_string(n) + " is not between 1 and 10");
    return 2 * (n - 1) + offset;
}

const std::string& ArticleTitle(int n) { return Entries[ArticleIndex(n, 0)]; }
const std::string& ArticleText(int n) { return Entries[ArticleIndex(n, 1)]; }
const std::string& SponsorCaption() { return Entries[2 * ArticleCount]; }
const std::string& SponsorURL() { return Entries[2 * ArticleCount + 1]; }
const std::string& WindowTitle() { return Entries[2 * ArticleCount + 2]; }

} // namespace ContentTable
