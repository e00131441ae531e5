#pragma once
// The title as an EPUB 3 book: a cover (the icon and the window title), the ten articles as
// chapters, the sponsor's page and the About page, a navigation document, and the metadata a
// store and an assistive technology look for. The same title and time give the same bytes.
#include "Title.h"

#include <ctime>
#include <string>
#include <vector>

namespace titlec {

class EpubWriter {
public:
    // modified is the book's dcterms:modified and the archive's one time.
    static std::string Make(const Title& title, std::time_t modified);

    // urn:uuid: of a UUID (version 5) made from everything the book is made from, so a changed
    // title is a new book and an unchanged one keeps its identifier.
    static std::string Identifier(const Title& title);

    // The files in the archive, by name, before they are packed: for the tests.
    struct File {
        std::string name;
        std::string bytes;
    };
    static std::vector<File> Files(const Title& title, std::time_t modified);
};

} // namespace titlec
