/*
 * Builds the whole page as one string, with no other output. Make first completes the style sheet
 * with one highlight rule for each article, then appends the head, the link panel, the strip, the
 * article sections and the About section in document order. The parts are tied together by the ids
 * link-N, article-N and heading-N, which the style rules, the fragment links and the ARIA labels
 * must spell alike. Texts of the title pass through Escape or Markup::ArticleBody on their way in,
 * while the icon travels inside the page as Base64.
 */
#include "HtmlEdition.h"

#include "AboutPage.h"
#include "CoverImage.h"
#include "Markup.h"

namespace titlec {

namespace {

// Takes three bytes at a time as one 24-bit number and writes it as four digits of six bits, so
// the result's length is a multiple of four. Empty input gives an empty string.
std::string Base64(const std::string& bytes)
{
    static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be extended
        // with ones and spoil the digits of its neighbours.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 2]);
        out += Digits[(v >> 18) & 63];
        out += Digits[(v >> 12) & 63];
        // A missing second or third byte counts as zero bits in the digits before it and is marked
        // by '='. The single byte 0x4D gives the values 19 and 16, so the group becomes "TQ==".
        out += i + 1 < bytes.size() ? Digits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? Digits[v & 63] : '=';
    }
    return out;
}

// The program's look: the panel in the button face colour with blue bold underlined links, the
// strip sky blue (clSkyBlue) with the sponsor link on lime and the About link on aqua at the
// right, the chosen article link yellow. On a wide screen the page scrolls below a fixed panel,
// as the program's text area does.
const char Style[] =
    "html, body { margin: 0; padding: 0; }\n"
    "body { font-family: Arial, \"Liberation Sans\", Helvetica, sans-serif; color: #000; background: #fff; }\n"
    ".title { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; }\n"
    ".panel { background: #d4d0c8; padding: 12px 24px; }\n"
    ".panel ul { list-style: none; margin: 0; padding: 0; display: grid;\n"
    "  grid-template-columns: minmax(0, 496px) minmax(0, 1fr); grid-template-rows: repeat(5, auto);\n"
    "  grid-auto-flow: column; column-gap: 0; row-gap: 2px; }\n"
    ".panel a { font-size: 17px; font-weight: bold; color: #0000ff; text-decoration: underline; padding: 1px 2px; }\n"
    ".strip { background: #a6caf0; display: flex; justify-content: space-between; align-items: stretch;\n"
    "  flex-wrap: wrap; gap: 4px; min-height: 24px; padding: 0 0 0 5px; }\n"
    ".strip a { font-size: 17px; font-weight: bold; color: #0000ff; text-decoration: underline; padding: 1px 0; }\n"
    ".strip .sponsor { background: #00ff00; white-space: pre; align-self: flex-end; }\n"
    ".strip .about { background: #00ffff; white-space: pre; margin-left: auto; }\n"
    "main { padding: 0 16px 24px 16px; }\n"
    ".page { font-size: 20px; line-height: 1.35; max-width: 60em; }\n"
    ".page h2 { font-size: 23px; margin: 16px 0; }\n"
    ".page p { margin: 0 0 0.9em 0; }\n"
    ".page p.line { margin-top: 1.2em; }\n"
    ".page li { margin-bottom: 0.3em; }\n"
    ".page a { color: #0000ff; }\n"
    "#about { max-width: none; text-align: center; }\n"
    "#about .invitation { background: #ffff00; font-weight: bold; font-size: 23px; border: 1px solid #808080; padding: 12px; margin: 0; }\n"
    "#about p { margin: 0; padding: 4px; }\n"
    "#about hr { border: 0; border-top: 1px dashed #000; margin: 8px 0; }\n"
    "@supports selector(:has(a)) {\n"
    "  .page { display: none; }\n"
    "  .page:target, body:not(:has(.page:target)) #article-1 { display: block; }\n"
    "  body:not(:has(.page:target)) #link-1 { background: #ffff00; }\n"
    "@LINKS@"
    "}\n"
    "@media (min-width: 641px) {\n"
    "  html, body { height: 100%; }\n"
    "  body { display: flex; flex-direction: column; }\n"
    "  header { flex: none; }\n"
    "  main { flex: 1; overflow: auto; }\n"
    "}\n"
    "@media (max-width: 640px) {\n"
    "  .panel { padding: 8px 12px; }\n"
    "  .panel ul { grid-template-columns: 1fr; grid-template-rows: none; grid-auto-flow: row; row-gap: 6px; }\n"
    "  .page { font-size: 18px; }\n"
    "  .strip .sponsor, .strip .about { white-space: normal; }\n"
    "}\n";

} // namespace

// The sections are all in the page, and the style sheet decides which one shows. Its hiding rules
// stand inside @supports, so a browser without :has() shows every section one after the other
// instead of a page whose choice cannot work. The About section has the class "page" too, so
// choosing it hides the first article and leaves the article links unmarked.
std::string HtmlEdition::Make(const Title& title)
{
    const TitleInfo& info = title.info;
    std::string links;
    // A style rule cannot carry a number over from the target to its link, so each article needs a
    // rule of its own. For n = 3 it colours #link-3 while #article-3 is the target.
    for (int n = 1; n <= ArticleCount; ++n) {
        const std::string k = std::to_string(n);
        links += "  body:has(#article-" + k + ":target) #link-" + k + " { background: #ffff00; }\n";
    }
    // The rules must land inside the @supports block, where the marker stands. The 7 is the
    // marker's length, so the two change together; without the marker in Style, replace would
    // throw std::out_of_range.
    std::string style = Style;
    style.replace(style.find("@LINKS@"), 7, links);

    // The style goes in unescaped because HTML reads the content of a style element as raw text,
    // where an entity would not be decoded. The h1 repeats the window title for screen readers;
    // its class clips it to one pixel instead of using display: none, which would hide it from
    // them as well.
    std::string html =
        "<!DOCTYPE html>\n"
        "<html lang=\"" + Escape(info.language) + "\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" + Escape(info.windowTitle) + "</title>\n"
        "<link rel=\"icon\" type=\"image/png\" href=\"data:image/png;base64," + Base64(CoverImage::Png(1)) + "\">\n"
        "<style>\n" + style + "</style>\n"
        "</head>\n"
        "<body>\n"
        "<header>\n"
        "<h1 class=\"title\">" + Escape(info.windowTitle) + "</h1>\n"
        "<nav class=\"panel\" aria-label=\"Articles\">\n"
        "<ul>\n";
    // The numbers in ids and links start at 1, the articles' indexes at 0. The list is in reading
    // order, and the grid fills five rows before it begins the second column, so 1 to 5 stand on
    // the left and 6 to 10 on the right.
    for (int n = 1; n <= ArticleCount; ++n) {
        const std::string k = std::to_string(n);
        html += "<li><a id=\"link-" + k + "\" href=\"#article-" + k + "\">" + Escape(title.articles[n - 1].title) +
                "</a></li>\n";
    }
    html += "</ul>\n"
            "</nav>\n"
            "<div class=\"strip\">\n";
    // The caption keeps its blanks, as on the program's lime label; an empty one shows nothing.
    if (!info.sponsorCaption.empty()) {
        // Without an address the caption is a plain span, since an empty href would link to the
        // page itself. Both forms share the class, so they look alike on the lime ground apart
        // from the link's own style.
        html += info.sponsorUrl.empty()
                    ? "<span class=\"sponsor\">" + Escape(info.sponsorCaption) + "</span>\n"
                    : "<a class=\"sponsor\" id=\"sponsor\" href=\"" + Escape(info.sponsorUrl) + "\">" +
                          Escape(info.sponsorCaption) + "</a>\n";
    }
    // The About texts are marked as English here and on their section, whatever the language of
    // the title. The link's automatic left margin keeps it at the right edge even when no sponsor
    // stands before it.
    html += "<a class=\"about\" id=\"link-about\" href=\"#about\" lang=\"en\">" + Escape(AboutPage::LinkCaption) + "</a>\n"
            "</div>\n"
            "</header>\n"
            "<main>\n";
    for (int n = 1; n <= ArticleCount; ++n) {
        const std::string k = std::to_string(n);
        // The section takes its accessible name from its own heading through heading-N.
        // ArticleBody ends each line it writes with a newline, so the closing tag starts on a
        // fresh line.
        html += "<section class=\"page\" id=\"article-" + k + "\" aria-labelledby=\"heading-" + k + "\">\n"
                "<h2 id=\"heading-" + k + "\">" + Escape(title.articles[n - 1].title) + "</h2>\n" +
                Markup::ArticleBody(title.articles[n - 1], "") + "</section>\n";
    }
    html += "<section class=\"page\" id=\"about\" lang=\"en\" aria-label=\"" + Escape(AboutPage::Heading) + "\">\n"
            "<p class=\"invitation\">" + Escape(AboutPage::Invitation) + "</p>\n"
            "<p>" + Escape(AboutPage::PleaseVisit) + "</p>\n"
            "<p><a id=\"publisher-site\" href=\"" + Escape(AboutPage::SiteUrl) + "\">" +
                Escape(AboutPage::SiteCaption) + "</a></p>\n"
            "<hr>\n"
            "<p>" + Escape(AboutPage::Request) + "</p>\n"
            "<p><a id=\"publisher-mail\" href=\"" + Escape(AboutPage::MailUrl) + "\">" +
                Escape(AboutPage::MailCaption) + "</a></p>\n"
            "</section>\n"
            "</main>\n"
            "</body>\n"
            "</html>\n";
    return html;
}

} // namespace titlec
