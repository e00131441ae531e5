#pragma once
#include <string>

namespace titlec {

// What title.txt gives, as Windows-1252 bytes: the three entries of the title that are not
// articles, what its Debian package says of who publishes it, and the facts the editions beside
// the program use (title.txt may leave those out).
struct TitleInfo {
    std::string windowTitle;
    std::string sponsorCaption;
    std::string sponsorUrl;
    std::string publisher = "Example Books";
    std::string publisherMail = "books@example.com";
    std::string homepage = "http://www.example.com/books";
    std::string version = "1.0";
    // The optional Language key: a BCP 47 tag for the editions that name their language.
    std::string language = "en";
};

} // namespace titlec
