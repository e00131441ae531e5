#pragma once
// The editions of a title beside the program, by the titlec command that writes them:
// "epub" (EpubWriter) and "html" (HtmlEdition).
#include "Title.h"

#include <ctime>
#include <string>

namespace titlec {

class Editions {
public:
    static bool Has(const std::string& command);

    // The edition's bytes, or false with the reason (a SOURCE_DATE_EPOCH that is no time).
    static bool Make(const std::string& command, const Title& title, std::string* bytes, std::string* problem);

    // The book's date: SOURCE_DATE_EPOCH if it is set (whole seconds since 1970, UTC), else
    // now. False with the reason when it is set to anything else.
    static bool Modified(std::time_t* time, std::string* problem);
};

} // namespace titlec
