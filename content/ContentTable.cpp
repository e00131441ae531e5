#include "ContentTable.h"

#include "Inflate.h"

namespace ContentTable {

std::string Padded(const char* lines, size_t size, size_t width)
{
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < size; ++i)
        count += lines[i] == '\n';
    out.reserve(count * (width + 2));
    const char* end = lines + size;
    while (lines < end) {
        const char* cr = lines;
        while (cr + 1 < end && !(cr[0] == '\r' && cr[1] == '\n'))
            ++cr;
        out.append(lines, cr);
        if (out.size() % (width + 2) < width)
            out.append(width - out.size() % (width + 2), ' ');
        out += "\r\n";
        lines = cr + 2;
    }
    return out;
}

ArticleNumberError::ArticleNumberError(int n)
{
    // By hand: mingw's snprintf would bring its whole formatting engine along.
    char digits[12];
    int count = 0;
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    char* out = message_;
    for (const char* p = "article number "; *p; ++p)
        *out++ = *p;
    if (n < 0)
        *out++ = '-';
    while (count > 0)
        *out++ = digits[--count];
    for (const char* p = " is not between 1 and 10"; *p; ++p)
        *out++ = *p;
    *out = '\0';
}

static int ArticleIndex(int n, int offset)
{
    if (n < 1 || n > ArticleCount)
        throw ArticleNumberError(n);
    return 2 * (n - 1) + offset;
}

static const std::string* Unpacked()
{
    size_t total = 0;
    for (const StoredEntry& e : StoredEntries)
        total += e.size;
    std::string stored;
    if (!Inflate::Raw(PackedEntries, PackedEntriesSize, total, stored))
        throw DamagedTable();
    static std::string entries[EntryCount];
    const char* at = stored.data();
    for (int i = 0; i < EntryCount; ++i) {
        const StoredEntry& e = StoredEntries[i];
        entries[i] = e.width ? Padded(at, e.size, e.width) : std::string(at, e.size);
        at += e.size;
    }
    return entries;
}

const std::string& Entry(int index)
{
    static const std::string* const entries = Unpacked();
    return entries[index];
}

const std::string& ArticleTitle(int n) { return Entry(ArticleIndex(n, 0)); }
const std::string& ArticleText(int n) { return Entry(ArticleIndex(n, 1)); }
const std::string& SponsorCaption() { return Entry(2 * ArticleCount); }
const std::string& SponsorURL() { return Entry(2 * ArticleCount + 1); }
const std::string& WindowTitle() { return Entry(2 * ArticleCount + 2); }

} // namespace ContentTable
