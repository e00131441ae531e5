/*
 * Builds an EPUB 3 book as a list of named files, then packs the list into a ZIP in the same
 * order. One pass over the articles fills the manifest, the spine and the table of contents
 * together; a later pass makes the chapter pages they refer to, so names and conditions must agree
 * between the two. The identifier comes from the title's content and the date from the caller, so
 * building the same title at another time keeps its identifier.
 */
#include "EpubWriter.h"

#include "AboutPage.h"
#include "CoverImage.h"
#include "Markup.h"
#include "Sha1.h"
#include "ZipWriter.h"

#include <cstdio>

namespace titlec {

namespace {

// The namespace of the titles' identifiers: UUID v5 of "http://www.example.com/reader/title" in
// the URL namespace.
constexpr std::array<std::uint8_t, 16> TitleSpace = {0x6b, 0xa7, 0xb8, 0x11, 0x9d, 0xad, 0x11, 0xd1,
                                                     0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};

// Pads numbers below 10, so 1 gives chapter-01.xhtml and 10 gives chapter-10.xhtml, and the names
// sort in reading order. The manifest, the links and the files themselves all take the name from
// here, which keeps them in step.
std::string ChapterName(int n) { return std::string("chapter-") + (n < 10 ? "0" : "") + std::to_string(n) + ".xhtml"; }

std::string Trimmed(const std::string& s)
{
    const size_t begin = s.find_first_not_of(' ');
    // Cuts spaces only, not tabs or line ends. Nothing but spaces gives an empty string. For two
    // spaces, "ab" and one space, begin is 2 and the last match 3, so the length is 3 - 2 + 1 = 2.
    return begin == std::string::npos ? std::string() : s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

// EPUB wants its modification date in exactly this form, in UTC to the second with a closing Z: 0
// gives 1970-01-01T00:00:00Z. gmtime_r keeps the machine's time zone out of it.
std::string Iso8601(std::time_t time)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

// Puts its arguments into the markup as they are, so callers must escape language and title first;
// a bare ampersand would make the page ill-formed XML. The link to style.css is relative and works
// because each page made here lies beside it in EPUB/.
std::string Page(const std::string& language, const std::string& title, const std::string& body,
                 const std::string& bodyAttributes = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
           "xml:lang=\"" + language + "\" lang=\"" + language + "\">\n"
           "<head>\n"
           "  <meta charset=\"UTF-8\"/>\n"
           "  <title>" + title + "</title>\n"
           "  <link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n"
           "</head>\n"
           "<body" + bodyAttributes + ">\n" + body + "</body>\n</html>\n";
}

const char Style[] =
    "body { margin: 0 5%; font-family: sans-serif; line-height: 1.4; }\n"
    "h1 { font-size: 1.4em; margin: 1em 0; }\n"
    "p { margin: 0 0 0.8em 0; }\n"
    "p.line { margin-top: 1.2em; }\n"
    "li { margin-bottom: 0.3em; }\n"
    ".cover { text-align: center; margin-top: 3em; }\n"
    ".cover img { width: 50%; max-width: 256px; }\n"
    ".invitation { text-align: center; font-weight: bold; font-size: 1.2em; margin: 1em 0; }\n"
    ".about p { text-align: center; }\n";

// A caption of spaces alone counts as none, but an address without a caption is enough.
bool HasSponsor(const TitleInfo& info) { return !Trimmed(info.sponsorCaption).empty() || !info.sponsorUrl.empty(); }

} // namespace

// A name-based UUID: the same entries and language give the same identifier on every run, so a
// rebuilt book can be known as the same one. Changing how the name is put together would give
// existing titles new identifiers.
std::string EpubWriter::Identifier(const Title& title)
{
    // Each entry with its length before it, so no two titles give the same name.
    std::string name;
    // The entries "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc"; without the
    // lengths both would be "abc".
    for (const std::string& entry : title.Entries())
        name += std::to_string(entry.size()) + ':' + entry;
    // Titles with the same entries but different languages are thus different books.
    name += std::to_string(title.info.language.size()) + ':' + title.info.language;
    return "urn:uuid:" + Sha1::UuidV5(TitleSpace, name);
}

std::vector<EpubWriter::File> EpubWriter::Files(const Title& title, std::time_t modified)
{
    const TitleInfo& info = title.info;
    const std::string lang = Escape(info.language);
    const std::string bookTitle = Escape(info.windowTitle);
    std::vector<File> files;
    // EPUB requires this to be the first entry of the ZIP, uncompressed and with exactly this
    // text, so no line end may be added. Make keeps the order of this list.
    files.push_back({"mimetype", "application/epub+zip"});
    // Reading systems look for this file at this fixed path, and learn from it where the package
    // file is.
    files.push_back({"META-INF/container.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
                     "  <rootfiles>\n"
                     "    <rootfile full-path=\"EPUB/package.opf\" media-type=\"application/oebps-package+xml\"/>\n"
                     "  </rootfiles>\n"
                     "</container>\n"});

    // Addresses here are relative to package.opf, so they lack the EPUB/ that the names in files
    // carry. Each file the book adds in that folder, apart from the package file, needs an item
    // here. The nav and cover-image properties are how a reading system finds the contents and the
    // cover picture.
    std::string manifest =
        "    <item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
        "    <item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>\n"
        "    <item id=\"cover-image\" href=\"cover.png\" media-type=\"image/png\" properties=\"cover-image\"/>\n"
        "    <item id=\"cover\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>\n";
    // The spine is the reading order: cover, chapters, sponsor if there is one, then about. Each
    // idref must match an id in the manifest. The contents page is left out, so it is not a page
    // one reads through.
    std::string spine = "    <itemref idref=\"cover\"/>\n";
    std::string toc;
    for (int n = 1; n <= ArticleCount; ++n) {
        // The id has no leading zero, unlike the file name: chapter-1 stands for chapter-01.xhtml.
        const std::string id = "chapter-" + std::to_string(n);
        manifest += "    <item id=\"" + id + "\" href=\"" + ChapterName(n) +
                    "\" media-type=\"application/xhtml+xml\"/>\n";
        spine += "    <itemref idref=\"" + id + "\"/>\n";
        toc += "        <li><a href=\"" + ChapterName(n) + "\">" + Escape(title.articles[n - 1].title) +
               "</a></li>\n";
    }
    // The same test guards the sponsor page below. If the two came to differ, the manifest would
    // list a file the book lacks, or miss one it has.
    if (HasSponsor(info)) {
        manifest += "    <item id=\"sponsor\" href=\"sponsor.xhtml\" media-type=\"application/xhtml+xml\"/>\n";
        spine += "    <itemref idref=\"sponsor\"/>\n";
    }
    manifest += "    <item id=\"about\" href=\"about.xhtml\" media-type=\"application/xhtml+xml\"/>\n";
    spine += "    <itemref idref=\"about\"/>\n";

    // manifest and spine are copied in here, so they must be complete by now. unique-identifier
    // has to name the id of the dc:identifier element. The accessibility lines are fixed
    // statements about the pages made below, so a change to those pages, such as a picture in a
    // chapter, means changing them too.
    const std::string package =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\" "
        "xml:lang=\"" + lang + "\">\n"
        "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "    <dc:identifier id=\"book-id\">" + Identifier(title) + "</dc:identifier>\n"
        "    <dc:title>" + bookTitle + "</dc:title>\n"
        "    <dc:language>" + lang + "</dc:language>\n"
        "    <meta property=\"dcterms:modified\">" + Iso8601(modified) + "</meta>\n"
        "    <meta property=\"schema:accessMode\">textual</meta>\n"
        "    <meta property=\"schema:accessModeSufficient\">textual</meta>\n"
        "    <meta property=\"schema:accessibilityFeature\">structuralNavigation</meta>\n"
        "    <meta property=\"schema:accessibilityFeature\">tableOfContents</meta>\n"
        "    <meta property=\"schema:accessibilityFeature\">readingOrder</meta>\n"
        "    <meta property=\"schema:accessibilityHazard\">none</meta>\n"
        "    <meta property=\"schema:accessibilitySummary\">Text only, in reading order: each of the ten "
        "articles is a chapter with its title as a heading, listed in the table of contents. The "
        "cover's picture is decoration beside the book's title, which is text. No sound, no "
        "movement, no flashing.</meta>\n"
        "    <meta property=\"dcterms:conformsTo\">EPUB Accessibility 1.1 - WCAG 2.1 Level AA</meta>\n"
        "  </metadata>\n"
        "  <manifest>\n" + manifest + "  </manifest>\n"
        "  <spine>\n" + spine + "  </spine>\n"
        "</package>\n";
    files.push_back({"EPUB/package.opf", package});

    // The headings and labels are English whatever the book's language, so they carry their own
    // language marks. The landmarks list is hidden from the page but still tells reading systems
    // where the cover and the first chapter are.
    files.push_back({"EPUB/nav.xhtml",
                     Page(lang, bookTitle,
                          "  <nav epub:type=\"toc\" id=\"toc\" role=\"doc-toc\" aria-labelledby=\"toc-heading\">\n"
                          "    <h1 id=\"toc-heading\" xml:lang=\"en\" lang=\"en\">Contents</h1>\n"
                          "    <ol>\n" + toc + "    </ol>\n"
                          "  </nav>\n"
                          "  <nav epub:type=\"landmarks\" id=\"landmarks\" hidden=\"hidden\" aria-label=\"Landmarks\" xml:lang=\"en\" lang=\"en\">\n"
                          "    <ol>\n"
                          "      <li><a epub:type=\"cover\" href=\"cover.xhtml\">Cover</a></li>\n"
                          "      <li><a epub:type=\"bodymatter\" href=\"" + ChapterName(1) + "\">" +
                              Escape(title.articles[0].title) + "</a></li>\n"
                          "    </ol>\n"
                          "  </nav>\n")});
    files.push_back({"EPUB/style.css", Style});
    files.push_back({"EPUB/cover.png", CoverImage::Png(CoverImage::CoverScale)});
    // The empty alt makes screen readers pass over the picture, as the accessibility summary says;
    // the heading gives the title as text.
    files.push_back({"EPUB/cover.xhtml",
                     Page(lang, bookTitle,
                          "  <section class=\"cover\" epub:type=\"cover\">\n"
                          "    <img src=\"cover.png\" alt=\"\"/>\n"
                          "    <h1>" + bookTitle + "</h1>\n"
                          "  </section>\n")});
    for (int n = 1; n <= ArticleCount; ++n) {
        const Article& article = title.articles[n - 1];
        // Escaped once and used for both the page's title and its heading; escaping it again would
        // show the entities as text.
        const std::string heading = Escape(article.title);
        files.push_back({"EPUB/" + ChapterName(n),
                         Page(lang, heading,
                              "  <section epub:type=\"chapter\" role=\"doc-chapter\" aria-labelledby=\"title\">\n"
                              "    <h1 id=\"title\">" + heading + "</h1>\n" +
                                  Markup::ArticleBody(article, "    ") + "  </section>\n")});
    }
    if (HasSponsor(info)) {
        std::string caption = Escape(Trimmed(info.sponsorCaption));
        // HasSponsor was true, so if the trimmed caption is empty the address is not, and the link
        // has something to show.
        if (caption.empty())
            caption = Escape(info.sponsorUrl);
        // A caption without an address becomes plain text. caption is already escaped here, while
        // the address still has to be.
        const std::string link = info.sponsorUrl.empty()
                                     ? caption
                                     : "<a href=\"" + Escape(info.sponsorUrl) + "\">" + caption + "</a>";
        files.push_back({"EPUB/sponsor.xhtml",
                         Page(lang, caption,
                              "  <section class=\"about\" aria-label=\"Sponsor\">\n"
                              "    <p class=\"invitation\">" + link + "</p>\n"
                              "  </section>\n")});
    }
    // The page is declared in the book's language, and the section then marks its own text as
    // English.
    files.push_back({"EPUB/about.xhtml",
                     Page(lang, Escape(AboutPage::Heading),
                          "  <section class=\"about\" epub:type=\"appendix\" aria-labelledby=\"about\" xml:lang=\"en\" lang=\"en\">\n"
                          "    <h1 id=\"about\">" + Escape(AboutPage::Heading) + "</h1>\n"
                          "    <p class=\"invitation\">" + Escape(AboutPage::Invitation) + "</p>\n"
                          "    <p>" + Escape(AboutPage::PleaseVisit) + "<a href=\"" + Escape(AboutPage::SiteUrl) +
                              "\">" + Escape(AboutPage::SiteCaption) + "</a></p>\n"
                          "    <hr/>\n"
                          "    <p>" + Escape(AboutPage::Request) + "<a href=\"" + Escape(AboutPage::MailUrl) +
                              "\">" + Escape(AboutPage::MailCaption) + "</a></p>\n"
                          "  </section>\n")});
    return files;
}

std::string EpubWriter::Make(const Title& title, std::time_t modified)
{
    // The archive gets the same time as the package's date, so neither reads the clock for itself.
    ZipWriter zip(modified);
    for (const File& file : Files(title, modified))
        zip.Add(file.name, file.bytes, file.name == "mimetype" ? ZipWriter::Method::Stored : ZipWriter::Method::Deflated);
    return zip.Finish();
}

} // namespace titlec
