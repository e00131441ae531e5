// The editions beside the program: the article body as reflowable markup, the language tag,
// the archive, the identifier, and what the EPUB book and the web page hold.
#include "TitleTestSupport.h"

#include "AboutPage.h"
#include "ArticleParser.h"
#include "Command.h"
#include "EpubWriter.h"
#include "HtmlEdition.h"
#include "LanguageTag.h"
#include "Markup.h"
#include "Sha1.h"
#include "TitleFolder.h"
#include "ZipWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include <zlib.h>

namespace titlec::test {
namespace {

const std::string SmallFixture = std::string(TITLEC_FIXTURES_DIR) + "/small";

// Puts a title line and a width of 30 before the body, so the expected line counts in the tests
// below follow from that width. The helper returns a value, which rules out a fatal ASSERT; on a
// parse error the test is marked failed and the article is still handed back.
Article ParseBody(const std::string& body)
{
    Diagnostics diagnostics;
    Article article = ArticleParser::Parse("Title\nWidth: 30\n\n" + body, "a.txt", diagnostics);
    EXPECT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    return article;
}

// The name becomes the last part of the test's name, so it must be unique among the cases and hold
// only letters, digits and underscores.
struct MarkupCase {
    const char* name;
    const char* body;
    const char* markup;
};

class ArticleMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(ArticleMarkup, FollowsTheParagraphsTheParserFound)
{
    const MarkupCase& c = GetParam();
    // The empty second argument yields markup that starts at the left margin; the chapter test
    // further down passes four blanks and expects the result inside a page.
    EXPECT_EQ(Markup::ArticleBody(ParseBody(c.body), ""), c.markup);
}

// The cases fix where one list ends and the next begins. A change of bullet from '-' to '*' opens
// a new list, and so does a change from "3." to "4)", while "4)" and "5)" share one. A blank line
// also ends a list. The start attribute appears only when the first number is not 1. A short
// paragraph standing alone gets the "line" class, but a short lead-in to bullets does not.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ArticleMarkup,
    ::testing::Values(
        MarkupCase{"ParagraphJoinedNotPadded",
                   "One two three four five six seven\neight nine   ten.\n",
                   "<p>One two three four five six seven eight nine ten.</p>\n"},
        MarkupCase{"ShortLineAndParagraph", "A heading\n\nA paragraph long enough to fill two lines here.\n",
                   "<p class=\"line\">A heading</p>\n<p>A paragraph long enough to fill two lines here.</p>\n"},
        MarkupCase{"LeadInThenBullets", "Three things:\n- one\n- two\n  more\n* star\n",
                   "<p>Three things:</p>\n<ul>\n  <li>one</li>\n  <li>two more</li>\n</ul>\n"
                   "<ul>\n  <li>star</li>\n</ul>\n"},
        MarkupCase{"NumbersKept", "3. three\n4) four\n5) five\n\n7) seven\n",
                   "<ol start=\"3\">\n  <li>three</li>\n</ol>\n<ol start=\"4\">\n  <li>four</li>\n"
                   "  <li>five</li>\n</ol>\n<ol start=\"7\">\n  <li>seven</li>\n</ol>\n"},
        MarkupCase{"ListsInTwoParagraphs", "1. a\n\n1. b\n",
                   "<ol>\n  <li>a</li>\n</ol>\n<ol>\n  <li>b</li>\n</ol>\n"},
        MarkupCase{"EscapedAndUtf8",
                   "Fish & chips <b> \"so\" \xE2\x80\x9Cgood\xE2\x80\x9D, it\xE2\x80\x99s caf\xC3\xA9 for sure\n",
                   "<p>Fish &amp; chips &lt;b&gt; &quot;so&quot; \xE2\x80\x9Cgood\xE2\x80\x9D, "
                   "it\xE2\x80\x99s caf\xC3\xA9 for sure</p>\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArticleParagraphs, CountTheStoredLinesTheyFill)
{
    // At width 30 the second paragraph's lead-in breaks after "six": that line has 27 characters,
    // and " seven" would make it 33. It therefore fills two stored lines, and the item after it
    // forms a group of its own.
    const Article article = ParseBody("Short\n\nOne two three four five six seven eight nine ten:\n- item\n");
    ASSERT_EQ(article.paragraphs.size(), 2u);
    EXPECT_EQ(article.paragraphs[0][0].lineCount, 1);
    ASSERT_EQ(article.paragraphs[1].size(), 2u);
    EXPECT_EQ(article.paragraphs[1][0].lineCount, 2);
    EXPECT_EQ(article.paragraphs[1][1].marker, "-");
    // The groups add up to 1 + 2 + 1 = 4 lines, and the blank line, which belongs to no group,
    // brings the article to 5.
    int lines = 0;
    for (const auto& paragraph : article.paragraphs)
        for (const TextGroup& group : paragraph)
            lines += group.lineCount;
    EXPECT_EQ(lines + 1, article.lineCount); // one blank line between the paragraphs
}

TEST(LanguageTagForm, AcceptsWellFormedTags)
{
    // An empty result means that the tag is well formed; otherwise Check returns a complaint.
    // Letter case does not matter. The tags "i-klingon" and "en-GB-oed" do not fit the ordinary
    // pattern of subtags and are valid only because BCP 47 lists them whole.
    for (const char* tag : {"en", "EN", "de-CH", "sr-Latn-RS", "zh-Hant-TW", "es-419", "sl-rozaj-biske",
                            "de-CH-1901", "en-US-u-ca-gregory", "x-private", "en-x-house", "i-klingon",
                            "zh-min-nan", "en-GB-oed", "ast"})
        EXPECT_EQ(LanguageTag::Check(tag), "") << tag;
}

TEST(LanguageTagForm, RefusesOthers)
{
    // Besides wrong characters and stray hyphens, these cover a second region, a repeated variant
    // (1901), a repeated extension letter (a), an extension or private-use letter with nothing
    // after it, and subtags of more than eight characters.
    for (const char* tag : {"", "e", "english language", "en_GB", "en-", "-en", "en--GB", "1en", "en-GB-GB-GB",
                            "de-1901-1901", "en-a", "en-a-bb-a-cc", "en-x", "x", "abcdefghi", "en-Latn-US-toolongtag9",
                            "caf\xE9"})
        EXPECT_NE(LanguageTag::Check(tag), "") << tag;
}

TEST(LanguageKey, IsOptionalAndABadOneIsReportedWhereItIs)
{
    TempDir dir;
    // The test rewrites title.txt, so it works on a copy and leaves the shared fixture as the
    // other tests expect it.
    CopyFolder(SmallFixture, dir / "t");
    Diagnostics diagnostics;
    EXPECT_EQ(TitleFolder::Load(dir / "t", diagnostics).info.language, "en");
    EXPECT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);

    // Both later versions are built from these unchanged contents, so the second write replaces
    // the pt-BR line and does not add a second Language line below it.
    const std::string info = ReadBytes(dir / "t/title.txt");
    WriteBytes(dir / "t/title.txt", info + "Language: pt-BR\n");
    Diagnostics good;
    EXPECT_EQ(TitleFolder::Load(dir / "t", good).info.language, "pt-BR");
    EXPECT_FALSE(good.HasErrors()) << DescribeAll(good);

    // The two blanks matter for the column checked below: "Language:" takes columns 1 to 9, the
    // blanks 10 and 11, so the value starts at 12.
    WriteBytes(dir / "t/title.txt", info + "Language:  en_GB\n");
    std::ostringstream out, err;
    EXPECT_EQ(Command::Run({"epub", dir / "t", "-o", dir / "t.epub"}, out, err), Command::Failed);
    // The appended line comes after all the existing ones, so its number is the count of line
    // feeds plus one. This relies on the fixture's title.txt ending in a line feed.
    const int line = static_cast<int>(std::count(info.begin(), info.end(), '\n')) + 1;
    EXPECT_NE(err.str().find(dir / "t/title.txt:" + std::to_string(line) + ":12: error: Language 'en_GB'"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(Exists(dir / "t.epub"));
}

TEST(Sha1Digest, KnownValues)
{
    Sha1 abc;
    abc.Add("abc");
    const auto d = abc.Digest();
    EXPECT_EQ(d[0], 0xa9);
    EXPECT_EQ(d[19], 0x9d);
    // 56 bytes: the length no longer fits the first block.
    Sha1 two;
    // With the 0x80 marker and the 8-byte length, the 56 bytes make 65, one more than a block of
    // 64, so padding has to run on into a second block.
    two.Add("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    const auto e = two.Digest();
    EXPECT_EQ(e[0], 0x84);
    EXPECT_EQ(e[1], 0x98);
    EXPECT_EQ(e[19], 0xf1);
    // This is the standard DNS namespace UUID, its bytes in the order in which they are written.
    // In the expected result the third group starts with 5 for the version, and the fourth with 9,
    // whose top two bits, 10, are the variant.
    const std::array<std::uint8_t, 16> dns = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                                              0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
    EXPECT_EQ(Sha1::UuidV5(dns, "python.org"), "886313e1-3b8a-5372-9b90-0c9aee199e5d");
}

// Zip numbers are little-endian: the bytes 50 4B 05 06 give 0x06054B50. Each char goes through
// unsigned char so that a byte of 0x80 or more is not sign-extended, and the top byte is widened
// before the shift to keep it out of an int's sign bit. The caller must make sure that four bytes
// are there.
std::uint32_t Read32(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
           static_cast<unsigned char>(s[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
std::uint16_t Read16(const std::string& s, size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

// What the directory says of one member, with its unpacked bytes. Method 0 is stored and 8 is
// deflated; time and date are in the packed MS-DOS form.
struct Member {
    std::string name, bytes;
    int method;
    std::uint16_t time, date;
};

// Reads the archive through its central directory, as an unzip does, inflating each member and
// checking its CRC against what the directory says.
std::vector<Member> Unzip(const std::string& zip)
{
    std::vector<Member> members;
    // The end record is 22 bytes long only when the archive has no comment, so the signature check
    // on the next line also fails for an archive that carries one.
    const size_t end = zip.size() - 22;
    EXPECT_EQ(Read32(zip, end), 0x06054B50u);
    const int count = Read16(zip, end + 10);
    size_t at = Read32(zip, end + 16);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(Read32(zip, at), 0x02014B50u);
        Member m;
        m.method = Read16(zip, at + 10);
        m.time = Read16(zip, at + 12);
        m.date = Read16(zip, at + 14);
        const std::uint32_t crc = Read32(zip, at + 16), packed = Read32(zip, at + 20), size = Read32(zip, at + 24);
        const int nameLength = Read16(zip, at + 28);
        m.name = zip.substr(at + 46, nameLength);
        const size_t local = Read32(zip, at + 42);
        EXPECT_EQ(Read32(zip, local), 0x04034B50u);
        EXPECT_EQ(Read16(zip, local + 28), 0) << m.name << ": an extra field";
        // The local header is 30 bytes, followed by the name and then the data. An extra field
        // would shift the data, which is why its length was checked to be zero first. The packed
        // size comes from the directory.
        const std::string data = zip.substr(local + 30 + Read16(zip, local + 26), packed);
        if (m.method == 0) {
            m.bytes = data;
        } else {
            m.bytes.assign(size, '\0');
            z_stream z{};
            // Negative window bits select raw deflate, as zip members carry no zlib header or
            // trailer.
            inflateInit2(&z, -15);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
            z.avail_in = static_cast<uInt>(data.size());
            z.next_out = reinterpret_cast<Bytef*>(m.bytes.data());
            // The output space is exactly the size in the directory, so a stream that unpacks to
            // more cannot reach Z_STREAM_END.
            z.avail_out = size;
            EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << m.name;
            inflateEnd(&z);
        }
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(m.bytes.data()), static_cast<uInt>(m.bytes.size())), crc)
            << m.name;
        members.push_back(m);
        // A directory entry is 46 fixed bytes plus its name, extra field and comment; all three
        // lengths are needed to land on the next entry.
        at += 46 + nameLength + Read16(zip, at + 30) + Read16(zip, at + 32);
    }
    return members;
}

// Loads the fixture afresh on each call, so a test can change its title without affecting another.
Title SmallTitle()
{
    Diagnostics diagnostics;
    Title title = TitleFolder::Load(SmallFixture, diagnostics);
    EXPECT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    return title;
}

// 2024-01-01 00:00:00 UTC, which the package file must show as its modified time.
constexpr std::time_t NewYear2024 = 1704067200;

TEST(EpubArchive, MimetypeFirstAndStoredTheRestDeflatedAllAtOneTime)
{
    const Title title = SmallTitle();
    // This is 03:25:07 UTC. The archive keeps seconds halved, so 7 becomes 3 and reads back as 6.
    // The expected hour of 3 also holds the writer to UTC, whatever the machine's time zone.
    const std::time_t when = NewYear2024 + 3 * 3600 + 25 * 60 + 7;
    const std::string zip = EpubWriter::Make(title, when);
    // A reader finds the type at byte 30 without unpacking anything.
    EXPECT_EQ(zip.substr(30, 28), "mimetypeapplication/epub+zip");
    const std::vector<Member> members = Unzip(zip);
    // Files gives the members in archive order before packing, so names and contents can be
    // compared index by index. The date expected below counts years from 1980, which makes 2024
    // the 44.
    const auto files = EpubWriter::Files(title, when);
    ASSERT_EQ(members.size(), files.size());
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(members[i].name);
        EXPECT_EQ(members[i].name, files[i].name);
        EXPECT_EQ(members[i].bytes, files[i].bytes);
        EXPECT_EQ(members[i].method, i == 0 ? 0 : 8);
        EXPECT_EQ(members[i].time, 3 << 11 | 25 << 5 | 3); // 03:25:06, in two-second steps
        EXPECT_EQ(members[i].date, 44 << 9 | 1 << 5 | 1);  // 2024-01-01
    }
    EXPECT_EQ(zip, EpubWriter::Make(title, when));
}

// Uses one fixed time, so differences between books come from the title alone. The map loses the
// order of the files, and looking up an absent name with [] gives an empty string, on which a
// later Find then fails.
std::map<std::string, std::string> FilesByName(const Title& title)
{
    std::map<std::string, std::string> files;
    for (const auto& f : EpubWriter::Files(title, NewYear2024))
        files[f.name] = f.bytes;
    return files;
}

// Returns where the match starts, so that a caller can pass it on as the next starting point and
// thereby check order as well as presence. After a miss it returns npos, and a search from there
// misses too, so one gap in a chain makes the later links fail as well.
size_t Find(const std::string& text, const std::string& what, size_t from = 0)
{
    const size_t at = text.find(what, from);
    EXPECT_NE(at, std::string::npos) << "no '" << what << "' in:\n" << text;
    return at;
}

TEST(EpubBook, PackageMetadata)
{
    Title title = SmallTitle();
    title.info.language = "de-CH";
    // The text is copied because the map is a temporary; a reference into it would dangle after
    // this statement.
    const std::string opf = FilesByName(title)["EPUB/package.opf"];
    Find(opf, "<dc:title>Fixture Title</dc:title>");
    Find(opf, "<dc:language>de-CH</dc:language>");
    Find(opf, "<meta property=\"dcterms:modified\">2024-01-01T00:00:00Z</meta>");
    Find(opf, "<dc:identifier id=\"book-id\">" + EpubWriter::Identifier(title) + "</dc:identifier>");
    // Each fragment runs from the property name across the end of the tag to the value, so that
    // the two are checked as a pair.
    for (const char* a11y : {"schema:accessMode\">textual<", "schema:accessModeSufficient\">textual<",
                             "schema:accessibilityFeature\">structuralNavigation<",
                             "schema:accessibilityFeature\">tableOfContents<",
                             "schema:accessibilityFeature\">readingOrder<", "schema:accessibilityHazard\">none<",
                             "schema:accessibilitySummary\">",
                             "dcterms:conformsTo\">EPUB Accessibility 1.1 - WCAG 2.1 Level AA<"})
        Find(opf, a11y);
    // The reading order: cover, the ten chapters, the sponsor, About.
    size_t at = Find(opf, "<itemref idref=\"cover\"/>");
    // The closing quote in the pattern keeps "chapter-1" from matching "chapter-10".
    for (int n = 1; n <= 10; ++n)
        at = Find(opf, "<itemref idref=\"chapter-" + std::to_string(n) + "\"/>", at);
    at = Find(opf, "<itemref idref=\"sponsor\"/>", at);
    Find(opf, "<itemref idref=\"about\"/>", at);
}

TEST(EpubBook, IdentifierFollowsTheContentsOnly)
{
    const Title title = SmallTitle();
    const std::string id = EpubWriter::Identifier(title);
    EXPECT_EQ(id.substr(0, 9), "urn:uuid:");
    // The prefix takes 9 characters, and the version digit is at index 14 of a UUID, after 8
    // digits, a hyphen, 4 digits and a hyphen: 9 + 14 = 23.
    EXPECT_EQ(id[23], '5'); // version 5
    EXPECT_EQ(id, EpubWriter::Identifier(SmallTitle()));
    Title changed = title;
    // Flips one bit in the last article, leaving its length as it was, so the identifier has to
    // depend on the bytes of the text and on more than the first articles.
    changed.articles[9].text[0] ^= 1;
    EXPECT_NE(EpubWriter::Identifier(changed), id);
    // Starts again from the unchanged title, so the language is the only difference in the second
    // comparison.
    changed = title;
    changed.info.language = "fr";
    EXPECT_NE(EpubWriter::Identifier(changed), id);
}

TEST(EpubBook, ChaptersNavigationSponsorAndAbout)
{
    const Title title = SmallTitle();
    auto files = FilesByName(title);
    // This reference stays valid while the loop looks up other files, since inserting into a
    // std::map does not move its existing elements.
    const std::string& nav = files["EPUB/nav.xhtml"];
    size_t at = Find(nav, "<nav epub:type=\"toc\"");
    for (int n = 1; n <= 10; ++n) {
        // File names have two digits, as in chapter-01.xhtml, while the ids in the package file
        // have no leading zero.
        const std::string file = std::string("chapter-") + (n < 10 ? "0" : "") + std::to_string(n) + ".xhtml";
        const std::string heading = Escape(title.articles[n - 1].title);
        at = Find(nav, "<li><a href=\"" + file + "\">" + heading + "</a></li>", at);
        const std::string& chapter = files["EPUB/" + file];
        Find(chapter, "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
                      "xml:lang=\"en\" lang=\"en\">");
        Find(chapter, "<h1 id=\"title\">" + heading + "</h1>\n" + Markup::ArticleBody(title.articles[n - 1], "    "));
    }
    // The fixture's caption has quotes in it and blanks at its ends.
    Find(files["EPUB/sponsor.xhtml"],
         "<a href=\"https://www.example.net/a?b=1#c\">Go &quot;see&quot; us</a>");
    const std::string& about = files["EPUB/about.xhtml"];
    Find(about, Escape(AboutPage::Invitation));
    Find(about, "<a href=\"http://www.example.com/index2.php?ref=reader\">www.example.com</a>");
    Find(about, "<a href=\"mailto:books@example.com\">books@example.com</a>");
    Find(files["EPUB/cover.xhtml"], "<h1>Fixture Title</h1>");
    const std::string& png = files["EPUB/cover.png"];
    // In a PNG the 8-byte signature, the chunk length and the chunk type come before the width,
    // which is big-endian at bytes 16 to 19. The check below reads the low two bytes, 1 and 0 for
    // 256.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(png[18]) << 8 | static_cast<unsigned char>(png[19]), 256); // width
}

TEST(EpubBook, NoSponsorPageWithoutCaptionOrAddress)
{
    Title title = SmallTitle();
    title.info.sponsorCaption.clear();
    title.info.sponsorUrl.clear();
    const auto files = FilesByName(title);
    EXPECT_EQ(files.count("EPUB/sponsor.xhtml"), 0u);
    // No mention at all may remain, so neither the list of files nor the reading order can point
    // at a page that is not there.
    EXPECT_EQ(files.at("EPUB/package.opf").find("sponsor"), std::string::npos);
}

TEST(WebEdition, SelfContainedWithThePanelStripAndPages)
{
    const Title title = SmallTitle();
    const std::string html = HtmlEdition::Make(title);
    // These four searches rule out the usual ways for a page to load something else. The icon
    // passes because it is embedded as a data address.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("@import"), std::string::npos);
    EXPECT_EQ(html.find("url("), std::string::npos);
    Find(html, "<html lang=\"en\">");
    Find(html, "<title>Fixture Title</title>");
    Find(html, "<link rel=\"icon\" type=\"image/png\" href=\"data:image/png;base64,iVBORw0KGgo");
    // The position is carried through the whole chain: ten article links, the sponsor, the About
    // link, then the ten pages and the About page, in that order.
    size_t at = 0;
    for (int n = 1; n <= 10; ++n)
        at = Find(html, "<li><a id=\"link-" + std::to_string(n) + "\" href=\"#article-" + std::to_string(n) + "\">" +
                            Escape(title.articles[n - 1].title) + "</a></li>", at);
    // The blanks at the caption's ends are kept here, whereas the book's sponsor page drops them.
    at = Find(html, "<a class=\"sponsor\" id=\"sponsor\" href=\"https://www.example.net/a?b=1#c\"> Go &quot;see&quot; us </a>", at);
    at = Find(html, "<a class=\"about\" id=\"link-about\" href=\"#about\" lang=\"en\"> About this software </a>", at);
    for (int n = 1; n <= 10; ++n)
        at = Find(html, "<section class=\"page\" id=\"article-" + std::to_string(n) + "\"", at);
    at = Find(html, "<section class=\"page\" id=\"about\" lang=\"en\"", at);
    Find(html, "href=\"http://www.example.com/index2.php?ref=reader\">www.example.com</a>", at);
    Find(html, "href=\"mailto:books@example.com\">books@example.com</a>", at);
    Find(html, ".strip { background: #a6caf0;");
    // The chosen link is highlighted by style alone: while article-10 is the target of the page's
    // address, link-10 gets the colour. The two ids must therefore keep matching numbers.
    Find(html, "body:has(#article-10:target) #link-10 { background: #ffff00; }");
}

TEST(EditionCommands, NeedAnOutputAndATimeThatIsOne)
{
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(Command::Run({"epub", SmallFixture}, out, err), Command::Usage);
    EXPECT_NE(err.str().find("epub needs -o FILE"), std::string::npos) << err.str();

    const ProgramRun bad = [&] {
        // The variable belongs to the whole test process, so it is removed as soon as the run is
        // over, before the checks and before another test could pick it up.
        setenv("SOURCE_DATE_EPOCH", "yesterday", 1);
        ProgramRun run = RunTitlecProgram({"epub", SmallFixture, "-o", dir / "a.epub"}, dir.Path());
        unsetenv("SOURCE_DATE_EPOCH");
        return run;
    }();
    EXPECT_EQ(bad.exitCode, Command::Failed) << bad;
    EXPECT_NE(bad.err.find("SOURCE_DATE_EPOCH is 'yesterday'"), std::string::npos) << bad;
    EXPECT_FALSE(Exists(dir / "a.epub"));

    // With the time fixed, two separate runs must write the same bytes; without it, the clock
    // could make the books differ.
    setenv("SOURCE_DATE_EPOCH", "1704067200", 1);
    const ProgramRun first = RunTitlecProgram({"epub", SmallFixture, "-o", dir / "a.epub"}, dir.Path());
    const ProgramRun second = RunTitlecProgram({"epub", SmallFixture, "-o", dir / "b.epub"}, dir.Path());
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(first.exitCode, Command::Ok) << first;
    EXPECT_EQ(second.exitCode, Command::Ok) << second;
    EXPECT_EQ(ReadBytes(dir / "a.epub"), ReadBytes(dir / "b.epub"));
    EXPECT_EQ(RunTitlecProgram({"html", SmallFixture, "-o", dir / "a.html"}, dir.Path()).exitCode, Command::Ok);
    // Making the page takes no time argument, so the program's output can be compared directly
    // with a page made here, even though the variable is unset by now.
    EXPECT_EQ(ReadBytes(dir / "a.html"), HtmlEdition::Make(SmallTitle()));
    // The title's own files are not overwritten.
    EXPECT_EQ(RunTitlecProgram({"html", SmallFixture, "-o", SmallFixture + "/01.txt"}, dir.Path()).exitCode,
              Command::Failed);
}

} // namespace
} // namespace titlec::test
