#pragma once
// The texts of one title, compiled in. Every entry is a Windows-1252 byte string; article texts
// use CR LF line breaks and end with one. The entries are built during static initialisation,
// in table order, and never written afterwards.
#include <cstddef>
#include <exception>
#include <string>

namespace ContentTable {

constexpr int ArticleCount = 10;
constexpr int EntryCount = 2 * ArticleCount + 3;

// All entries in table order: title 1, text 1, ..., title 10, text 10, sponsor caption,
// sponsor URL, window title. Defined in the generated source.
extern const std::string Entries[EntryCount];

// lines (size bytes, each ending in CR LF) with each line padded with blanks to width bytes before
// its CR LF: how the generated source stores the article texts without their padding.
std::string Padded(const char* lines, size_t size, size_t width);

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
const std::string& ArticleText(int n);
const std::string& SponsorCaption();
const std::string& SponsorURL();
const std::string& WindowTitle();

} // namespace ContentTable
