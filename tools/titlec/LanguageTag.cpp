/*
 * Checks a tag in one pass from left to right, after cutting a lower-case copy at the hyphens.
 * Irregular tags are accepted first, then rules that hold for every subtag are tested, and then
 * one index moves through the parts in their fixed order. Each part takes the subtags whose length
 * and characters fit it, and whatever is left at the end is an error. The messages are phrased to
 * follow the name of the key.
 */
#include "LanguageTag.h"

#include <algorithm>
#include <set>
#include <vector>

namespace titlec {

namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }

// True for an empty string as well, so callers must rule that out themselves or test the length
// too.
bool All(const std::string& s, bool (*test)(char)) { return std::all_of(s.begin(), s.end(), test); }

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// Tags registered before the present form that do not follow it.
const char* const Irregular[] = {
    "en-gb-oed", "i-ami", "i-bnn", "i-default", "i-enochian", "i-hak", "i-klingon", "i-lux",
    "i-mingo", "i-navajo", "i-pwn", "i-tao", "i-tay", "i-tsu", "sgn-be-fr", "sgn-be-nl", "sgn-ch-de",
};

const std::string Form = " (a language tag such as en, en-GB, pt-BR or zh-Hant-TW)";

} // namespace

// Letter case does not matter, and messages quote subtags in lower case. For zh-Hant-TW the index
// passes zh as language, hant as script and tw as region, and reaches the end.
std::string LanguageTag::Check(const std::string& tag)
{
    if (tag.empty())
        return "is empty; leave the key out for English (en), or give a language tag" + Form;
    const std::string lower = Lower(tag);
    // This must come before the general rules, which would refuse i-klingon for its one-letter
    // beginning.
    if (std::find(std::begin(Irregular), std::end(Irregular), lower) != std::end(Irregular))
        return std::string();

    std::vector<std::string> subtags;
    // A hyphen at either end or two in a row yields an empty subtag, which the next loop reports:
    // "en-" becomes "en" and "".
    for (size_t begin = 0;;) {
        const size_t end = tag.find('-', begin);
        subtags.push_back(lower.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    for (const std::string& s : subtags) {
        if (s.empty())
            return "has an empty subtag; subtags are separated by single '-'" + Form;
        if (!All(s, IsAlnum))
            return "may hold only ASCII letters, digits and '-'" + Form;
        if (s.size() > 8)
            return "has the subtag '" + s + "', longer than 8 characters" + Form;
    }

    size_t i = 0;
    const size_t n = subtags.size();
    // One subtag after the x is enough, because length and characters have been checked for all of
    // them.
    const auto privateUse = [&](size_t at) -> std::string {
        if (at + 1 >= n)
            return "ends with 'x'; a private-use part needs a subtag after it" + Form;
        return std::string();
    };
    if (subtags[0] == "x")
        return privateUse(0);

    const std::string& language = subtags[i++];
    if (!All(language, IsAlpha) || language.size() < 2)
        return "must begin with a language subtag of 2 to 8 letters, not '" + language + "'" + Form;
    // Up to three subtags of three letters may follow a short language, as yue does in zh-yue-HK.
    // A longer language takes none.
    if (language.size() <= 3) {
        for (int extlang = 0; extlang < 3 && i < n && subtags[i].size() == 3 && All(subtags[i], IsAlpha);
             ++extlang)
            ++i;
    }
    if (i < n && subtags[i].size() == 4 && All(subtags[i], IsAlpha))
        ++i; // script
    if (i < n && ((subtags[i].size() == 2 && All(subtags[i], IsAlpha)) ||
                  (subtags[i].size() == 3 && All(subtags[i], IsDigit))))
        ++i; // region
    std::set<std::string> variants;
    // A four-character variant must begin with a digit, as in de-1996, which keeps it apart from a
    // script.
    while (i < n && (subtags[i].size() >= 5 || (subtags[i].size() == 4 && IsDigit(subtags[i][0])))) {
        if (!variants.insert(subtags[i]).second)
            return "has the variant '" + subtags[i] + "' twice" + Form;
        ++i;
    }
    std::set<char> singletons;
    // A single character opens an extension, and the next single character ends it. The x is left
    // out because everything after it is private.
    while (i < n && subtags[i].size() == 1 && subtags[i] != "x") {
        const std::string& singleton = subtags[i++];
        if (!singletons.insert(singleton[0]).second)
            return "has the extension '" + singleton + "' twice" + Form;
        const size_t first = i;
        while (i < n && subtags[i].size() >= 2)
            ++i;
        if (i == first)
            return "has the extension '" + singleton + "' without a subtag of 2 to 8 characters after it" +
                   Form;
    }
    if (i < n && subtags[i] == "x")
        return privateUse(i);
    if (i < n)
        return "has the subtag '" + subtags[i] + "' where none of that form belongs" + Form;
    return std::string();
}

} // namespace titlec
