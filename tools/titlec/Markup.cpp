/*
 * Turns Windows-1252 text into escaped UTF-8 and parsed paragraphs into block elements.
 * ArticleBody goes through the groups of a paragraph and uses KindOf on each marker to decide
 * whether an item continues the open list or starts another. The list state belongs to one
 * paragraph, so no list runs across a paragraph break.
 */
#include "Markup.h"

#include "Windows1252.h"

namespace titlec {

// Testing single bytes after the conversion works because the bytes of a multi-byte UTF-8
// character are all 0x80 or above. The apostrophe stays as it is, so attributes must use double
// quotes.
std::string Escape(std::string_view windows1252)
{
    std::string out;
    for (char c : Cp1252ToUtf8(windows1252)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// The list a marker belongs to: "-" and "*" each their own, numbers by their "." or ")".
struct ListKind {
    bool ordered = false;
    char sign = 0;
    long number = 0;
};

// The marker must not be empty. "12." gives an ordered list with the sign '.' and the number 12.
ListKind KindOf(const std::string& marker)
{
    ListKind kind;
    kind.sign = marker.back();
    kind.ordered = marker.size() > 1 || (kind.sign != '-' && kind.sign != '*');
    // The limit is tested before each multiplication, so the number stays at or below 999999999
    // and fits a 32-bit long.
    for (size_t i = 0; kind.ordered && i + 1 < marker.size() && kind.number < 100000000; ++i)
        kind.number = kind.number * 10 + (marker[i] - '0');
    return kind;
}

} // namespace

std::string Markup::ArticleBody(const Article& article, const std::string& indent)
{
    std::string out;
    for (const std::vector<TextGroup>& paragraph : article.paragraphs) {
        bool inList = false;
        ListKind list;
        long next = 0;
        const auto close = [&] {
            if (inList)
                out += indent + (list.ordered ? "</ol>\n" : "</ul>\n");
            inList = false;
        };
        for (const TextGroup& group : paragraph) {
            if (group.marker.empty()) {
                close();
                const bool shortLine = paragraph.size() == 1 && group.lineCount == 1;
                out += indent + (shortLine ? "<p class=\"line\">" : "<p>") + Escape(group.text) + "</p>\n";
                continue;
            }
            const ListKind kind = KindOf(group.marker);
            if (inList && (kind.ordered != list.ordered || kind.sign != list.sign))
                close();
            if (!inList) {
                list = kind;
                inList = true;
                if (!kind.ordered)
                    out += indent + "<ul>\n";
                else if (kind.number == 1)
                    out += indent + "<ol>\n";
                else
                    out += indent + "<ol start=\"" + std::to_string(kind.number) + "\">\n";
                // Starting from the item's own number keeps a value attribute off the first item.
                // Items 3, 4 and 7 give start="3" on the list and value="7" on the last item
                // alone.
                next = kind.number;
            }
            out += indent + "  <li";
            if (kind.ordered && kind.number != next)
                out += " value=\"" + std::to_string(kind.number) + "\"";
            out += ">" + Escape(group.text) + "</li>\n";
            next = kind.number + 1;
        }
        close();
    }
    return out;
}

} // namespace titlec
