#pragma once
// The texts of one title, compiled in. Every entry is a Windows-1252 byte string; article texts
// use CR LF line breaks and end with one. The small entries are unpacked on first use, each
// article text when it is first read, and never written afterwards. The article texts are the
// large ones (up to a megabyte each) and the program reads each once, into a text area that keeps
// its own copy: they are handed out by value and not kept, so a title's texts are held once in
// memory, not twice, and one not read yet is not unpacked.
#include <cstddef>
#include <exception>
#include <string>

namespace ContentTable {

constexpr int ArticleCount = 10;
constexpr int EntryCount = 2 * ArticleCount + 3;

// How the generated source stores the entries: as one raw deflate stream, the small entries first
// in table order, then the article texts in order, each of these ending a block of the stream, so
// that it can be decoded up to any of them; an entry whose lines all have one width and are padded
// with blanks to it is stored without those blanks. Defined in the generated source.
struct StoredEntry {
    unsigned size;  // bytes stored
    unsigned width; // the width its lines are padded to before their CR LF; 0: stored as it is
};
extern const StoredEntry StoredEntries[EntryCount];
extern const unsigned char PackedEntries[];
extern const unsigned PackedEntriesSize;

// Entry index (0 to EntryCount - 1) in table order: title 1, text 1, ..., title 10, text 10,
// sponsor caption, sponsor URL, window title. The table is unpacked on first use; a table that
// does not unpack throws DamagedTable.
std::string Entry(int index);

// lines (size bytes, each ending in CR LF) with each line padded with blanks to width bytes before
// its CR LF: how a stored entry is padded again.
std::string Padded(const char* lines, size_t size, size_t width);

// The table compiled into the program does not unpack: the build went wrong.
class DamagedTable : public std::exception {
public:
    const char* what() const noexcept override { return "the title compiled into this program is damaged"; }
};

// Thrown for an article number outside 1 to 10. Not one of the standard library's logic errors,
// whose constructors bring a second string implementation into the Windows program.
class ArticleNumberError : public std::exception {
public:
    explicit ArticleNumberError(int n);
    const char* what() const noexcept override { return message_; }

private:
    char message_[64];
};

// n is the article number, 1 to 10; any other number throws ArticleNumberError.
const std::string& ArticleTitle(int n);
std::string ArticleText(int n);
const std::string& SponsorCaption();
const std::string& SponsorURL();
const std::string& WindowTitle();

} // namespace ContentTable
