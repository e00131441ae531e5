// Feeds arbitrary bytes to the title compiler's readers, once as an article file and once as
// title.txt. Beyond not crashing, whatever is accepted must be in the stored form.
#include "ArticleParser.h"
#include "TableSource.h"
#include "TitleInfoParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Prints the broken rule and aborts, so the fuzzer records the input as a crash; unlike assert, it
// still works with NDEBUG defined.
void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

bool HasNoLineBreak(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

void CheckArticle(const titlec::Article& article)
{
    Require(!article.title.empty() && HasNoLineBreak(article.title), "a title is one line");
    // front and back are undefined on an empty string, so this relies on the check above having
    // aborted first.
    Require(article.title.front() != ' ' && article.title.back() != ' ', "a title is trimmed");
    Require(article.width >= titlec::ArticleParser::MinWidth &&
                article.width <= titlec::ArticleParser::MaxWidth,
            "the width is in range");
    const std::string& text = article.text;
    // The 2 is for CR LF: were the width 10 and lineCount 3, text would have to hold 36 bytes. The
    // size check keeps the loop below on line starts.
    const size_t lineLength = static_cast<size_t>(article.width) + 2;
    Require(!text.empty() && text.size() == lineLength * article.lineCount,
            "every stored line is padded to the width and ends in CR LF");
    bool previousBlank = true; // no blank line before the first paragraph
    for (size_t at = 0; at < text.size(); at += lineLength) {
        const std::string_view line(text.data() + at, article.width);
        Require(text.compare(at + article.width, 2, "\r\n") == 0, "lines end in CR LF");
        // The length 4 is given because the literal holds a NUL; without it the view would end
        // after CR LF and miss NUL and tab.
        Require(line.find_first_of(std::string_view("\r\n\0\t", 4)) == std::string_view::npos,
                "no control characters inside a line");
        const bool blank = line.find_first_not_of(' ') == std::string_view::npos;
        Require(!(blank && previousBlank), "one blank line between paragraphs, none first");
        previousBlank = blank;
    }
    Require(!previousBlank, "no blank line after the last paragraph");
}

void CheckInfo(const titlec::TitleInfo& info)
{
    // find_first_not_of gives npos for an empty string as well as for one of blanks, so one test
    // covers both.
    Require(info.windowTitle.find_first_not_of(' ') != std::string::npos,
            "the window title is not empty or only blanks");
    for (const std::string* s : {&info.windowTitle, &info.sponsorCaption, &info.sponsorUrl}) {
        Require(HasNoLineBreak(*s) && s->find('\0') == std::string::npos, "entries are one line");
    }
    const std::string& c = info.sponsorCaption;
    // The size test comes first to keep the indexes in range. In the shortest caption, a blank,
    // one character and a blank, c[1] and c[c.size() - 2] are the same character.
    Require(c.empty() || (c.size() >= 3 && c[0] == ' ' && c[1] != ' ' && c[c.size() - 1] == ' ' &&
                          c[c.size() - 2] != ' '),
            "the caption has one blank at each end");
    Require(info.sponsorUrl.empty() || titlec::TitleInfoParser::CheckUrl(info.sponsorUrl).empty(),
            "the URL passed its own check");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    titlec::Diagnostics articleProblems;
    const titlec::Article article = titlec::ArticleParser::Parse(bytes, "01.txt", articleProblems);
    // Only accepted input has to meet the stored form; the positions of diagnostics are checked
    // either way.
    if (!articleProblems.HasErrors()) {
        CheckArticle(article);
        // The generated source must hold every byte; a literal line per stored line.
        const std::string source = titlec::TableSource::Generate({article.title, article.text}, "fuzz");
        Require(source.find('\0') == std::string::npos, "the generated source is text");
    }
    for (const titlec::Diagnostic& d : articleProblems.All())
        Require(d.line >= 1 && d.column >= 1, "positions are 1-based");

    // Separate from articleProblems, so that errors in the bytes as an article do not stop the
    // check of them as title.txt.
    titlec::Diagnostics infoProblems;
    const titlec::TitleInfo info = titlec::TitleInfoParser::Parse(bytes, "title.txt", infoProblems);
    if (!infoProblems.HasErrors())
        CheckInfo(info);
    for (const titlec::Diagnostic& d : infoProblems.All())
        Require(d.line >= 1 && d.column >= 1, "positions are 1-based");
    return 0;
}
