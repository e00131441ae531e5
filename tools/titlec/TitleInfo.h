#pragma once
#include <string>

namespace titlec {

// The three entries of a title that are not articles, as Windows-1252 bytes.
struct TitleInfo {
    std::string windowTitle;
    std::string sponsorCaption;
    std::string sponsorUrl;
};

} // namespace titlec
