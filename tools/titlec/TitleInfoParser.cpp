/*
 * Reads the "Key: value" lines of title.txt into a TitleInfo and checks the values. The work has
 * two stages: a pass over the decoded lines stores each accepted value and notes where it stood,
 * then the checks run on the stored values and use those positions for their messages. A key's
 * index in one table ties the stages together, linking its name, its field and its position. The
 * check functions return the end of a sentence, or "" for a good value, and the caller puts the
 * key and value in front.
 */
#include "TitleInfoParser.h"

#include "LanguageTag.h"
#include "SourceText.h"
#include "Windows1252.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace titlec {

namespace {

// Ties a key's spelling to the TitleInfo field it fills, so the parsing loop needs no branch per
// key.
struct Key {
    const char* name;
    std::string TitleInfo::*value;
    bool optional; // with TitleInfo's defaults: the package's facts and the language
};

// The order matters: the checks in Parse refer to these rows by number (0 to 2, 3 to 6, and
// LanguageKey). A row inserted or moved means changing those numbers too, and KeyList repeats the
// names for the messages.
constexpr Key Keys[] = {
    {"WindowTitle", &TitleInfo::windowTitle, false},
    {"SponsorCaption", &TitleInfo::sponsorCaption, false},
    {"SponsorURL", &TitleInfo::sponsorUrl, false},
    {"Publisher", &TitleInfo::publisher, true},
    {"PublisherMail", &TitleInfo::publisherMail, true},
    {"Homepage", &TitleInfo::homepage, true},
    {"Version", &TitleInfo::version, true},
    {"Language", &TitleInfo::language, true},
};
constexpr int LanguageKey = 7;
constexpr int KeyCount = sizeof Keys / sizeof Keys[0];
const std::string KeyList = " (keys: WindowTitle, SponsorCaption, SponsorURL; optional: Publisher, "
                            "PublisherMail, Homepage, Version, Language)";

// Where a key's value begins in the file, both counted from 1, so that a check made after the
// reading pass can still point at it.
struct Position {
    int line = 0; // 0 while the key has not been seen
    int column = 0;
    bool faulty = false; // already reported; its value is not checked further
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Expects exactly one blank at each end, as in " Ad ". An empty caption is allowed with a warning,
// while one of blanks alone is an error.
void CheckCaption(const std::string& caption, const std::string& file, Position at,
                  Diagnostics& diagnostics)
{
    if (caption.empty()) {
        diagnostics.Warning(file, at.line, at.column,
                            "SponsorCaption is empty: the sponsor link shows no text");
        return;
    }
    const size_t leading = caption.find_first_not_of(' ');
    if (leading == std::string::npos) {
        diagnostics.Error(file, at.line, at.column,
                          "SponsorCaption is only blanks; it must be text with one blank at each end");
        return;
    }
    // For " Ad " the size is 4 and the last character that is not a blank is at 2, so trailing is
    // 4 - 1 - 2 = 1.
    const size_t trailing = caption.size() - 1 - caption.find_last_not_of(' ');
    const std::string hint = " (write it in double quotes to keep the blanks: \" text \")";
    // The hint about quotes is added for a count of 0 alone, because unquoted blanks around a
    // value are trimmed by Parse before this check sees them.
    if (leading != 1)
        diagnostics.Error(file, at.line, at.column,
                          "SponsorCaption must begin with exactly one blank, not " +
                              std::to_string(leading) + (leading == 0 ? hint : ""));
    if (trailing != 1)
        diagnostics.Error(file, at.line, at.column,
                          "SponsorCaption must end with exactly one blank, not " +
                              std::to_string(trailing) + (trailing == 0 ? hint : ""));
}

// "" when text is a plain mail address (local@example.com), else what is wrong with it.
std::string CheckMail(const std::string& text)
{
    // There must be exactly one '@' with something on both sides of it; the checks below rely on
    // this to split the address.
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= text.size() || text.find('@', at + 1) != std::string::npos)
        return "must be one mail address, name@host (like books@example.com)";
    const std::string localAllowed = "!#$%&'*+-/=?^_`{|}~.";
    for (size_t i = 0; i < at; ++i) {
        if (!IsAsciiLetter(text[i]) && !IsAsciiDigit(text[i]) && localAllowed.find(text[i]) == std::string::npos)
            return "has the character '" + Cp1252ToUtf8(std::string(1, text[i])) + "' before its '@'";
    }
    const std::string host = text.substr(at + 1);
    for (char c : host) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-' && c != '.')
            return "has a host name with the character '" + Cp1252ToUtf8(std::string(1, c)) + "'";
    }
    // Empty host parts are refused: a dot at either end or two in a row. A host without a dot,
    // such as localhost, is refused too.
    if (host.find('.') == std::string::npos || host.front() == '.' || host.back() == '.' ||
        host.find("..") != std::string::npos)
        return "must have a host name of dotted parts after its '@' (like example.com)";
    return std::string();
}

// "" when text is a Debian package version ([EPOCH:]UPSTREAM[-REVISION], UPSTREAM starting with
// a digit), else what is wrong with it.
std::string CheckVersion(const std::string& text)
{
    std::string rest = text;
    if (const size_t colon = rest.find(':'); colon != std::string::npos) {
        const std::string epoch = rest.substr(0, colon);
        if (epoch.empty() || epoch.find_first_not_of("0123456789") != std::string::npos)
            return "has an epoch before ':' that is not a number";
        rest = rest.substr(colon + 1);
    }
    // The last dash starts the revision, so earlier ones belong to the upstream version:
    // "1.0-rc-2" splits into "1.0-rc" and "2".
    const size_t dash = rest.rfind('-');
    if (dash != std::string::npos) {
        const std::string revision = rest.substr(dash + 1);
        if (revision.empty())
            return "ends in '-' with no revision after it";
        for (char c : revision) {
            if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '.' && c != '~')
                return "has the character '" + Cp1252ToUtf8(std::string(1, c)) + "' in its revision";
        }
        rest = rest.substr(0, dash);
    }
    if (rest.empty() || !IsAsciiDigit(rest[0]))
        return "must start with a digit (like 1.0 or 2.1-1)";
    // A colon is not in this set, so a second one after the epoch is refused here or in the
    // revision.
    for (char c : rest) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '.' && c != '~' && c != '-')
            return "has the character '" + Cp1252ToUtf8(std::string(1, c)) +
                   "'; a version has letters, digits and . + ~ - only";
    }
    return std::string();
}

// "" when text may name the publisher in the package's Maintainer field, else what is wrong.
std::string CheckPublisher(const std::string& text)
{
    // Quotes in title.txt can keep a value of blanks alone, so testing for an empty string would
    // not be enough.
    if (text.find_first_not_of(' ') == std::string::npos)
        return "is empty; leave the line out for the default, Example Books";
    if (text.find_first_of("<>,") != std::string::npos)
        return "must not contain '<', '>' or ','; the mail address goes in PublisherMail";
    return std::string();
}

} // namespace

std::string TitleInfoParser::CheckUrl(const std::string& url)
{
    size_t ignored = 0;
    return CheckUrl(url, ignored);
}

// Sets at to the offset in url that the message should point to: the start of the port for a port
// fault, else 0. The order of the steps matters, as the host is cut down bit by bit: user part,
// IPv6 brackets, port.
std::string TitleInfoParser::CheckUrl(const std::string& url, size_t& at)
{
    at = 0;
    size_t schemeEnd = url.find("://");
    std::string scheme = url.substr(0, schemeEnd == std::string::npos ? 0 : schemeEnd);
    for (char& c : scheme)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (scheme != "http" && scheme != "https")
        return "must be an absolute http:// or https:// address";
    for (char c : url) {
        // Bytes from 0x80 up would be negative where char is signed, so the comparison is made on
        // the unsigned value.
        auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F)
            return "must not contain blanks or characters outside ASCII (percent-encode them)";
    }
    const size_t authorityBegin = schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityBegin);
    if (authorityEnd == std::string::npos)
        authorityEnd = url.size();
    std::string host = url.substr(authorityBegin, authorityEnd - authorityBegin);
    // The last '@' ends the user part, which is dropped so that a colon in it is not taken for the
    // start of the port.
    if (size_t at = host.rfind('@'); at != std::string::npos)
        host = host.substr(at + 1);
    if (!host.empty() && host[0] == '[') {
        size_t close = host.find(']');
        if (close == std::string::npos)
            return "has an IPv6 host without its closing ']'";
        host = host.substr(close + 1);
        if (!host.empty() && host[0] != ':')
            return "has text after its IPv6 host";
        // The colons inside the brackets must not reach the port search, so a plain word takes the
        // place of the bracketed address: "[::1]:80" becomes "ipv6:80".
        host = "ipv6" + host;
    }
    if (size_t colon = host.find(':'); colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        host = host.substr(0, colon);
        at = authorityEnd - port.size(); // the port ends the authority
        if (port.find_first_not_of("0123456789") != std::string::npos)
            return "has a port that is not a number";
        // An empty port (":/") means the scheme's own. Port 0 fits the address's syntax, but no
        // system connects to it, so a link with it could never open.
        const std::string digits = port.substr(std::min(port.find_first_not_of('0'), port.size()));
        if (!port.empty() && (digits.empty() || digits.size() > 5 || std::stol(digits) > 65535))
            return "has the port " + port + "; a port is a number from 1 to 65535";
        // The port is good, so the host messages below point at the start of the address again.
        at = 0;
    }
    if (host.empty())
        return "has no host name";
    for (char c : host) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-' && c != '.')
            return "has a host name with the character '" + std::string(1, c) + "'";
    }
    return std::string();
}

// Returns what could be read even after errors. Fields without an accepted value keep TitleInfo's
// defaults, so the caller must look at diagnostics first.
TitleInfo TitleInfoParser::Parse(std::string_view bytes, const std::string& file,
                                 Diagnostics& diagnostics)
{
    TitleInfo info;
    Position seen[KeyCount];
    const std::optional<std::vector<std::string>> decoded = SourceText::Decode(bytes, file, diagnostics);
    // Decode has already reported why the bytes cannot be read; going on would add a missing-key
    // error for each required key.
    if (!decoded)
        return info;
    const std::vector<std::string>& lines = *decoded;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int lineNumber = static_cast<int>(n) + 1;
        // Blank lines and lines whose first character after any blanks is '#' are skipped, but
        // still count in the line numbers.
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '#')
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            diagnostics.Error(file, lineNumber, static_cast<int>(first) + 1,
                              "expected 'Key: value'" + KeyList);
            continue;
        }
        std::string key = line.substr(first, colon - first);
        // Drops the blanks between key and colon. For ": text" the key is empty, the search gives
        // npos, and npos + 1 wraps to 0, so the erase is harmless.
        key.erase(key.find_last_not_of(' ') + 1);
        if (key.empty()) {
            diagnostics.Error(file, lineNumber, static_cast<int>(first) + 1,
                              "expected a key before ':'" + KeyList);
            continue;
        }
        int k = 0;
        // Names must match exactly, including upper and lower case. Ending with k equal to
        // KeyCount means the key is unknown.
        while (k < KeyCount && key != Keys[k].name)
            ++k;
        if (k == KeyCount) {
            diagnostics.Error(file, lineNumber, static_cast<int>(first) + 1,
                              "unknown key '" + Cp1252ToUtf8(key) + "'" + KeyList);
            continue;
        }
        // The first line for a key wins. A repeated one is reported and its value dropped, even if
        // the first was faulty.
        if (seen[k].line != 0) {
            diagnostics.Error(file, lineNumber, static_cast<int>(first) + 1,
                              "duplicate key '" + key + "' (first given on line " +
                                  std::to_string(seen[k].line) + ")");
            continue;
        }
        size_t begin = line.find_first_not_of(' ', colon + 1);
        size_t end = line.find_last_not_of(' ');
        std::string value;
        if (begin != std::string::npos && end >= begin) {
            value = line.substr(begin, end - begin + 1);
            // Quotes protect blanks at the ends, which would otherwise be trimmed. The size test
            // comes first, because a lone quote would count as its own closing one. Quotes inside
            // the value are kept as they are.
            if (value[0] == '"') {
                if (value.size() < 2 || value.back() != '"') {
                    diagnostics.Error(file, lineNumber, static_cast<int>(begin) + 1,
                                      "the quoted value has no closing '\"'");
                    // Marked as seen and faulty, the key is not reported as missing below, nor is
                    // its default checked as if it had been written in the file.
                    seen[k] = {lineNumber, static_cast<int>(begin) + 1, true};
                    continue;
                }
                value = value.substr(1, value.size() - 2);
                // In a line SponsorCaption: " Ad " the opening quote is at offset 16, so the value
                // begins at 17 and is reported as column 18.
                ++begin; // the value's own text starts after the quote
            }
        } else {
            // An empty value has no first character, so its messages point just past the end of
            // the line.
            begin = line.size();
        }
        seen[k] = {lineNumber, static_cast<int>(begin) + 1};
        // An empty value is stored too and replaces the default; the checks below decide whether
        // that is allowed.
        info.*Keys[k].value = value;
    }

    // A required key that never appeared has no position, so it is reported at the top of the
    // file.
    for (int k = 0; k < KeyCount; ++k) {
        if (seen[k].line == 0 && !Keys[k].optional)
            diagnostics.Error(file, 1, 1,
                              std::string("missing key '") + Keys[k].name + "'; add a line '" +
                                  Keys[k].name + ": ...'");
    }
    if (seen[0].line != 0 && !seen[0].faulty) {
        if (info.windowTitle.empty())
            diagnostics.Error(file, seen[0].line, seen[0].column, "WindowTitle is empty");
        else if (info.windowTitle.find_first_not_of(' ') == std::string::npos)
            diagnostics.Error(file, seen[0].line, seen[0].column,
                              "WindowTitle is only blanks; the window's caption needs text");
    }
    if (seen[1].line != 0 && !seen[1].faulty)
        CheckCaption(info.sponsorCaption, file, seen[1], diagnostics);
    if (seen[2].line != 0 && !seen[2].faulty) {
        size_t offset = 0;
        // An empty address is allowed with a warning, so it must not reach CheckUrl, which would
        // call it an error.
        const std::string problem = info.sponsorUrl.empty() ? std::string() : CheckUrl(info.sponsorUrl, offset);
        if (info.sponsorUrl.empty())
            diagnostics.Warning(file, seen[2].line, seen[2].column,
                                "SponsorURL is empty: the sponsor link opens nothing");
        else if (!problem.empty())
            diagnostics.Error(file, seen[2].line, seen[2].column + static_cast<int>(offset),
                              "SponsorURL '" + Cp1252ToUtf8(info.sponsorUrl) + "' " + problem);
    }
    // The numbers are rows of Keys: Publisher, PublisherMail, Homepage and Version.
    const struct {
        int key;
        std::string (*check)(const std::string&); // none for an address: CheckUrl, which says where
    } packageChecks[] = {{3, CheckPublisher}, {4, CheckMail}, {5, nullptr}, {6, CheckVersion}};
    for (const auto& c : packageChecks) {
        const Position& at = seen[c.key];
        // A key left out keeps its default, which is not checked.
        if (at.line == 0 || at.faulty)
            continue;
        const std::string& value = info.*Keys[c.key].value;
        size_t offset = 0;
        // Written but empty is an error for these four keys, since the line has replaced the
        // default with nothing. Only CheckUrl changes offset; for the other checks the message
        // points at the start of the value.
        std::string problem = value.empty() ? "is empty; leave the line out for the default"
                              : c.check     ? c.check(value)
                                            : CheckUrl(value, offset);
        if (!problem.empty())
            diagnostics.Error(file, at.line, at.column + static_cast<int>(offset),
                              std::string(Keys[c.key].name) + " '" + Cp1252ToUtf8(value) + "' " + problem);
    }
    // Unlike the keys above, Language has no branch of its own for an empty value;
    // LanguageTag::Check receives whatever was written.
    if (seen[LanguageKey].line != 0 && !seen[LanguageKey].faulty) {
        if (std::string problem = LanguageTag::Check(info.language); !problem.empty())
            diagnostics.Error(file, seen[LanguageKey].line, seen[LanguageKey].column,
                              "Language '" + Cp1252ToUtf8(info.language) + "' " + problem);
    }
    return info;
}

} // namespace titlec
