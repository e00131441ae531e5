#pragma once
// Reads title.txt: one "Key: value" line for each of WindowTitle, SponsorCaption and SponsorURL;
// '#' starts a comment line; blank lines are ignored. A value is trimmed of blanks unless it is
// written in double quotes, in which case it is exactly the text between them.
#include "Diagnostics.h"
#include "TitleInfo.h"

#include <string>
#include <string_view>

namespace titlec {

class TitleInfoParser {
public:
    // Problems go to diagnostics. An empty SponsorCaption or SponsorURL is allowed (the link
    // then shows nothing, or opens nothing) and only warned about.
    static TitleInfo Parse(std::string_view bytes, const std::string& file, Diagnostics& diagnostics);

    // "" when url is an absolute http or https address, else what is wrong with it.
    static std::string CheckUrl(const std::string& url);
    // The same, with at set to where in url the fault is (0 when it is the whole address).
    static std::string CheckUrl(const std::string& url, size_t& at);
};

} // namespace titlec
