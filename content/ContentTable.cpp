#include "ContentTable.h"

#include "Inflate.h"

#include <cstring>
#include <memory>

namespace ContentTable {

// The end of the line at lines: its CR LF, or the last byte when there is none.
static const char* LineEnd(const char* lines, const char* end)
{
    const char* cr = lines;
    for (;;) {
        const void* found = std::memchr(cr, '\r', static_cast<size_t>(end - cr));
        cr = found ? static_cast<const char*>(found) : end;
        if (cr + 1 >= end)
            return end - 1 > lines ? end - 1 : lines;
        if (cr[1] == '\n')
            return cr;
        ++cr;
    }
}

std::string Padded(const char* lines, size_t size, size_t width)
{
    // Two passes, the size first: a megabyte of text is not built by appending line by line.
    const char* const end = lines + size;
    const size_t stride = width + 2;
    size_t total = 0;
    for (const char* at = lines; at < end;) {
        const char* cr = LineEnd(at, end);
        total += static_cast<size_t>(cr - at);
        if (total % stride < width)
            total += width - total % stride;
        total += 2;
        at = cr + 2;
    }
    std::string out(total, ' ');
    char* const o = &out[0];
    size_t pos = 0;
    for (const char* at = lines; at < end;) {
        const char* cr = LineEnd(at, end);
        std::memcpy(o + pos, at, static_cast<size_t>(cr - at));
        pos += static_cast<size_t>(cr - at);
        if (pos % stride < width)
            pos += width - pos % stride;
        o[pos++] = '\r';
        o[pos++] = '\n';
        at = cr + 2;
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

static bool IsArticleText(int index) { return index < 2 * ArticleCount && index % 2 == 1; }

// The stream holds the small entries first, in table order, then the article texts in order,
// each ending a block (titlec), so the start-up decodes the small entries and the article it
// shows, and each other article is decoded when it is first read. The decoded stream is kept
// only until every article has been read once; a later read decodes it again.
struct Table {
    std::string entries[EntryCount]; // the article texts' places stay empty
    size_t offsets[EntryCount];      // where each entry starts in the decoded stream
    size_t smallEnd = 0;             // where the small entries end in it
    size_t total = 0;
    std::unique_ptr<char[]> decoded; // the stream's bytes so far, while any article is unread
    std::unique_ptr<Inflate::Stream> stream;
    bool ready = false;              // the small entries are unpacked
    bool read[EntryCount] = {};
    int unread = ArticleCount;

    void Start()
    {
        // Not zeroed: only what is decoded is ever touched, so articles not read yet cost no memory.
        decoded.reset(new char[total ? total : 1]);
        stream = std::make_unique<Inflate::Stream>(PackedEntries, PackedEntriesSize, decoded.get(), total);
    }
    // Decodes the stream at least up to end (to where the block that holds end ends).
    void DecodeTo(size_t end)
    {
        if (!stream)
            Start();
        if (!stream->DecodeTo(end) || (stream->Decoded() == total && !stream->Finished()))
            throw DamagedTable();
    }
    std::string Unstored(int index) const
    {
        const StoredEntry& e = StoredEntries[index];
        const char* at = decoded.get() + offsets[index];
        return e.width ? Padded(at, e.size, e.width) : std::string(at, e.size);
    }
};

static Table& Unpacked()
{
    static Table table;
    if (!table.ready) {
        size_t at = 0;
        for (int i = 0; i < EntryCount; ++i)
            if (!IsArticleText(i)) {
                table.offsets[i] = at;
                at += StoredEntries[i].size;
            }
        table.smallEnd = at;
        for (int i = 0; i < EntryCount; ++i)
            if (IsArticleText(i)) {
                table.offsets[i] = at;
                at += StoredEntries[i].size;
            }
        table.total = at;
        table.DecodeTo(table.smallEnd);
        for (int i = 0; i < EntryCount; ++i)
            if (!IsArticleText(i))
                table.entries[i] = table.Unstored(i);
        table.ready = true;
    }
    return table;
}

static std::string ArticleEntry(int index)
{
    Table& t = Unpacked();
    t.DecodeTo(t.offsets[index] + StoredEntries[index].size);
    std::string text = t.Unstored(index);
    if (!t.read[index]) {
        t.read[index] = true;
        --t.unread;
    }
    if (t.unread == 0) {
        t.stream.reset();
        t.decoded.reset();
    }
    return text;
}

std::string Entry(int index)
{
    return IsArticleText(index) ? ArticleEntry(index) : Unpacked().entries[index];
}

const std::string& ArticleTitle(int n) { return Unpacked().entries[ArticleIndex(n, 0)]; }
std::string ArticleText(int n) { return ArticleEntry(ArticleIndex(n, 1)); }
const std::string& SponsorCaption() { return Unpacked().entries[2 * ArticleCount]; }
const std::string& SponsorURL() { return Unpacked().entries[2 * ArticleCount + 1]; }
const std::string& WindowTitle() { return Unpacked().entries[2 * ArticleCount + 2]; }

} // namespace ContentTable
