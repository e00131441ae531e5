/*
 * Makes an edition's bytes in memory for the command that names it. Make takes every command but
 * "html" for EPUB, so callers ask Has first. Only the EPUB is given a date, so a bad
 * SOURCE_DATE_EPOCH does not stop the web page.
 */
#include "Editions.h"

#include "EpubWriter.h"
#include "HtmlEdition.h"

#include <cstdlib>

namespace titlec {

bool Editions::Has(const std::string& command) { return command == "epub" || command == "html"; }

bool Editions::Modified(std::time_t* time, std::string* problem)
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch) {
        *time = std::time(nullptr);
        return true;
    }
    const std::string value = epoch;
    long long seconds = 0;
    // An empty value is refused, not read as 0, which would mean 1970.
    bool ok = !value.empty() && value.size() <= 12;
    for (char c : value) {
        // Once false, ok stays false, so one sign, space or point anywhere refuses the value.
        ok = ok && c >= '0' && c <= '9';
        seconds = seconds * 10 + (c - '0');
    }
    // The book's date is written with a four-digit year.
    if (!ok || seconds > 253402300799LL) {
        *problem = "SOURCE_DATE_EPOCH is '" + value +
                   "'; it must be the seconds since 1970-01-01 00:00 UTC, a whole number up to the year 9999";
        return false;
    }
    *time = static_cast<std::time_t>(seconds);
    return true;
}

bool Editions::Make(const std::string& command, const Title& title, std::string* bytes, std::string* problem)
{
    if (command == "html") {
        *bytes = HtmlEdition::Make(title);
        return true;
    }
    std::time_t modified = 0;
    if (!Modified(&modified, problem))
        return false;
    *bytes = EpubWriter::Make(title, modified);
    return true;
}

} // namespace titlec
