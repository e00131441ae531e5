#pragma once
#include <string>

namespace titlec {

// The three entries of a title that are not articles, as Windows-1252 bytes, and the facts
// about the title that the editions beside the program use.
struct TitleInfo {
    std::string windowTitle;
    std::string sponsorCaption;
    std::string sponsorUrl;
    // The optional Language key: a BCP 47 tag for the editions that name their language.
    std::string language = "en";
};

} // namespace titlec
