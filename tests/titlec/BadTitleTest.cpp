// One faulty title folder per case: each is the small fixture with one fault put in. The
// compiler must name the fault and its position, report nothing else, and write nothing.
#include "TitleTestSupport.h"

#include "Command.h"
#include "TitleFolder.h"
#include "TitleInfoParser.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace titlec::test {
namespace {

// Serves as a pattern: the tests copy it into a temporary folder and change the copy, so one
// case's fault cannot reach another.
const std::string SmallFixture = std::string(TITLEC_FIXTURES_DIR) + "/small";

const std::string GoodInfo =
    "WindowTitle: W\n"
    "SponsorCaption: \" Go see us \"\n"
    "SponsorURL: http://www.example.com/\n";

// One fault and the error it must give. The test copies the fixture, lets spoil change the copy,
// and then looks for file, line, column and message joined into one diagnostic.
struct Case {
    const char* name;
    // Gets the path of the copied folder. It is made while the table is built but called only when
    // its test runs, so it must own whatever data it needs.
    std::function<void(const std::string& folder)> spoil;
    const char* file;
    int line;
    // Counts characters from 1. In "It\xE2\x80\x99s snow \xE2\x98\x83 today." the apostrophe is
    // one character, so the snowman is in column 11, although 12 bytes come before it.
    int column;
    const char* message; // the start of the message
    // Guards against a fault that sets off further errors. The unquoted caption gives 2, for it
    // loses the blank at both ends.
    int errors = 1;      // how many errors the fault gives in all
};

// Names the case in test names and failure messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The returned function outlives this call, so it captures by value. For file that copies only the
// pointer, which therefore must point to something lasting, such as the string literals in the
// tables. An existing file of that name is replaced, and a new name adds a file to the title.
std::function<void(const std::string&)> Write(const char* file, std::string bytes)
{
    return [file, bytes](const std::string& folder) { WriteBytes(folder + "/" + file, bytes); };
}

// Removing a file that does not exist is no error for fs::remove, so a misspelt name leaves the
// folder unspoilt, and the test then fails because the check succeeds.
std::function<void(const std::string&)> Remove(const char* file)
{
    return [file](const std::string& folder) { fs::remove(folder + "/" + file); };
}

// Changes the first place where from occurs. It must occur: otherwise find gives npos and replace
// throws, and since the tables are built before main, that ends the whole test program. Replacing
// "WindowTitle: W" by "WindowTitle: Caf\xE9" puts the bad byte in column 17, after 13 characters
// of key and blank and the three letters.
std::function<void(const std::string&)> InfoWith(const std::string& from, const std::string& to)
{
    // Reads GoodInfo while the tables are being initialised, which works because GoodInfo is
    // defined above them in the same file.
    std::string info = GoodInfo;
    info.replace(info.find(from), from.size(), to);
    return Write("title.txt", info);
}

// text as UTF-16 with its byte order mark.
std::string Utf16(const std::string& ascii, bool bigEndian)
{
    // The mark is written in the byte order of the text after it, FE FF for big-endian and FF FE
    // for little-endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        // The zero is the high byte of the code unit, which is right for ASCII characters only.
        // The braces make a string of these two characters, the zero included.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

// Swaps characters one for one, so lines and columns stay where they were: the first CR replaces
// the line feed after "WindowTitle: W", in column 15.
std::string WithCrLineEnds(std::string text)
{
    for (char& c : text)
        c = c == '\n' ? '\r' : c;
    return text;
}

// One character more than the width of 20 that its case sets.
const std::string Long21(21, 'x');
// Shorter than the width of 20, yet too long in a list: the marker "10. " takes four characters
// and leaves 16.
const std::string Long17(17, 'x');

const Case Cases[] = {
    {"InvalidUtf8", Write("05.txt", "Article 05\n\nGood text \xC3\x28 more.\n"), "05.txt", 3, 11,
     "not valid UTF-8 (byte 0xC3); save the file as UTF-8"},
    {"Utf8CutOffAtTheEnd", Write("05.txt", "Article 05\n\nEnds in \xE2\x80"), "05.txt", 3, 9,
     "not valid UTF-8 (byte 0xE2)"},
    {"Latin1InTitleTxt", InfoWith("WindowTitle: W", "WindowTitle: Caf\xE9"), "title.txt", 1, 17,
     "not valid UTF-8 (byte 0xE9)"},
    {"NoWindows1252Character", Write("05.txt", "Article 05\n\nIt\xE2\x80\x99s snow \xE2\x98\x83 today.\n"),
     "05.txt", 3, 11, "character U+2603 '\xE2\x98\x83' cannot be stored: Windows-1252 has no such character"},
    {"TabCharacter", Write("05.txt", "Article 05\n\nA\ttab.\n"), "05.txt", 3, 2, "tab character; use blanks"},
    {"ControlCharacter", Write("05.txt", "Article 05\n\nA\x01 bell.\n"), "05.txt", 3, 2,
     "control character U+0001 is not allowed"},
    {"LoneCarriageReturn", Write("05.txt", "Article 05\r\n\r\nOld\rMac.\r\n"), "05.txt", 3, 4,
     "carriage return without a line feed"},
    {"Utf16LittleEndian", Write("05.txt", Utf16("Article 05\r\n\r\nSome text, and more.\r\n", false)),
     "05.txt", 1, 1, "the file is UTF-16 (little-endian) text, with its byte order mark; save it as UTF-8"},
    {"Utf16BigEndianTitleTxt", Write("title.txt", Utf16(GoodInfo, true)), "title.txt", 1, 1,
     "the file is UTF-16 (big-endian) text, with its byte order mark; save it as UTF-8"},
    {"OldMacLineEnds",
     Write("05.txt", "Article 05\r\rFirst line of text,\rsecond line\r\rand another paragraph.\r"),
     "05.txt", 1, 11,
     "the lines end in CR alone (old Mac line ends); save the file with LF or CR LF line ends"},
    {"OldMacLineEndsInTitleTxt", Write("title.txt", WithCrLineEnds(GoodInfo)), "title.txt", 1, 15,
     "the lines end in CR alone (old Mac line ends)"},
    {"OldMacLineEndsStillShowOtherFaults", Write("05.txt", "Article 05\r\rA\ttab.\r"), "05.txt", 3, 2,
     "tab character; use blanks", 2},
    {"CombiningAccentWithoutSuchALetter", Write("05.txt", "Article 05\n\nThe q\xCC\x81 here.\n"),
     "05.txt", 3, 6,
     "combining accent U+0301 after 'q' cannot be stored: Windows-1252 has no such accented letter"},
    {"CombiningAccentTheCodePageLacks", Write("05.txt", "Article 05\n\nNo z\xCC\x81 here.\n"), "05.txt", 3,
     5, "combining accent U+0301 after 'z' cannot be stored"},
    {"CombiningDotBelow", Write("05.txt", "Article 05\n\nNo e\xCC\xA3 here.\n"), "05.txt", 3, 5,
     "combining accent U+0323 after 'e' cannot be stored"},
    {"CombiningAccentAfterAComposedOne", Write("05.txt", "Article 05\n\nCafe\xCC\x81\xCC\x81.\n"),
     "05.txt", 3, 5, "combining accent U+0301 after '\xC3\xA9' cannot be stored"},
    {"CombiningAccentWithNoLetter", Write("05.txt", "Article 05\n\n\xCC\x81 alone.\n"), "05.txt", 3, 1,
     "combining accent U+0301 with no letter before it cannot be stored"},
    {"FileOverTheSizeLimit", Write("05.txt", "Article 05\n\n" + std::string(1024 * 1024 - 11, 'x')),
     "05.txt", 1, 1, "cannot read the file: it is 1048577 bytes; titlec reads files of at most 1 MiB "
     "(1048576 bytes)"},
    {"TitleTooWideToDraw", Write("05.txt", std::string(20000, 'x') + "\n\nText.\n"), "05.txt", 1, 1,
     "the title is about 220000 pixels wide in the links' bold 17-pixel font (a generous estimate); the "
     "reader cannot draw text wider than 32767 pixels, so the link would show empty; shorten the title"},
    {"MissingArticle", Remove("07.txt"), "07.txt", 1, 1, "article 7 is missing"},
    {"ExtraArticle", Write("11.txt", "Article 11\n\nOne too many.\n"), "11.txt", 1, 1,
     "extra article '11.txt'; a title has exactly ten articles"},
    {"ArticleNamedWithoutItsZero", Write("7.txt", "Article 7\n\nText.\n"), "7.txt", 1, 1,
     "extra article '7.txt'"},
    {"EmptyTitle", Write("05.txt", "\n\nBody.\n"), "05.txt", 1, 1, "the article's title is empty"},
    {"BlankTitle", Write("05.txt", "   \n\nBody.\n"), "05.txt", 1, 1, "the article's title is empty"},
    {"EmptyFile", Write("05.txt", ""), "05.txt", 1, 1, "empty file; line 1 must be the article's title"},
    {"TwoLineTitle", Write("05.txt", "Article 05\ncontinued here\n\nText.\n"), "05.txt", 2, 1,
     "the title must be one line"},
    {"NoBlankLineAfterTheTitle", Write("05.txt", "Article 05\nThe text starts here\nand goes on.\n"),
     "05.txt", 2, 1, "the title must be one line; put one blank line between the title and the body"},
    {"SavedAsWindows1252", Write("05.txt", "Article 05\n\nIt\x92s \x93quoted\x94,\r\nand caf\xE9.\n"),
     "05.txt", 3, 3,
     "this file looks like Windows-1252; save it as UTF-8 (byte 0x92 here is '\xE2\x80\x99' in "
     "Windows-1252, and 3 more places like it follow)"},
    {"BrokenBytesBesideUtf8AreEachAFault", Write("05.txt", "Article 05\n\nCaf\xC3\xA9 and \x92 and \x93.\n"),
     "05.txt", 3, 10, "not valid UTF-8 (byte 0x92); save the file as UTF-8", 2},
    {"TitleTxtSavedAsWindows1252", InfoWith("WindowTitle: W", "WindowTitle: Caf\xE9 \x96 Tea"), "title.txt",
     1, 17, "this file looks like Windows-1252; save it as UTF-8 (byte 0xE9 here is '\xC3\xA9'"},
    {"UnknownHeader", Write("05.txt", "Article 05\nAuthor: Me\n\nText.\n"), "05.txt", 2, 1,
     "unknown header 'Author'"},
    {"WidthTooLarge", Write("05.txt", "Article 05\nWidth: 300\n\nText.\n"), "05.txt", 2, 8,
     "Width must be a whole number from 20 to 200, not '300'"},
    {"WidthOfManyDigits", Write("05.txt", "Article 05\nWidth: 99999999999\n\nText.\n"), "05.txt", 2, 8,
     "Width must be a whole number from 20 to 200, not '99999999999'"},
    {"WidthNotANumber", Write("05.txt", "Article 05\nWidth: wide\n\nText.\n"), "05.txt", 2, 8,
     "Width must be a whole number from 20 to 200, not 'wide'"},
    {"WidthTwice", Write("05.txt", "Article 05\nWidth: 92\nWidth: 85\n\nText.\n"), "05.txt", 3, 1,
     "Width is given twice (first on line 2)"},
    {"NoBody", Write("05.txt", "Article 05\n"), "05.txt", 2, 1, "the article has no body"},
    {"OnlyBlankLinesAfterTheTitle", Write("05.txt", "Article 05\n\n  \n\n"), "05.txt", 5, 1,
     "the article has no body"},
    {"WordLongerThanTheWidth", Write("03.txt", "Narrow\nWidth: 20\n\nA " + Long21 + " word.\n"), "03.txt",
     4, 3, "word of 21 characters is longer than the line width of 20: 'xxxxxxxxxxxxxxxxxxxxx'; break it, "
     "or widen the article's lines with a 'Width: N' line after its title (at most 200)"},
    {"WordTooLongBesideAListMarker", Write("03.txt", "Narrow\nWidth: 20\n\n10. " + Long17 + "\n"),
     "03.txt", 4, 5, "word of 17 characters is longer than 16 characters beside the list marker"},
    {"MissingTitleTxt", Remove("title.txt"), "title.txt", 1, 1, "title.txt is missing"},
    {"UnknownKey", Write("title.txt", GoodInfo + "Sponsor: Someone\n"), "title.txt", 4, 1,
     "unknown key 'Sponsor'"},
    {"DuplicateKey", Write("title.txt", GoodInfo + "  WindowTitle: Again\n"), "title.txt", 4, 3,
     "duplicate key 'WindowTitle' (first given on line 1)"},
    {"MissingKey", Write("title.txt", "WindowTitle: W\nSponsorCaption: \" Go \"\n"), "title.txt", 1, 1,
     "missing key 'SponsorURL'"},
    {"LineWithoutAKey", Write("title.txt", GoodInfo + "just words\n"), "title.txt", 4, 1,
     "expected 'Key: value'"},
    {"UnclosedQuote", InfoWith("\" Go see us \"", "\" Go see us"), "title.txt", 2, 17,
     "the quoted value has no closing '\"'"},
    {"EmptyWindowTitle", InfoWith("WindowTitle: W", "WindowTitle:"), "title.txt", 1, 13,
     "WindowTitle is empty"},
    {"WindowTitleOfBlanksOnly", InfoWith("WindowTitle: W", "WindowTitle: \"   \""), "title.txt", 1, 15,
     "WindowTitle is only blanks; the window's caption needs text"},
    {"CaptionWithoutLeadingBlank", InfoWith("\" Go see us \"", "\"Go see us \""), "title.txt", 2, 18,
     "SponsorCaption must begin with exactly one blank, not 0"},
    {"CaptionWithTwoTrailingBlanks", InfoWith("\" Go see us \"", "\" Go see us  \""), "title.txt", 2, 18,
     "SponsorCaption must end with exactly one blank, not 2"},
    {"CaptionUnquotedLosesItsBlanks", InfoWith("\" Go see us \"", " Go see us "), "title.txt", 2, 18,
     "SponsorCaption must begin with exactly one blank, not 0 (write it in double quotes", 2},
    {"CaptionOfBlanksOnly", InfoWith("\" Go see us \"", "\"   \""), "title.txt", 2, 18,
     "SponsorCaption is only blanks"},
    {"UrlNotHttp", InfoWith("http://www.example.com/", "ftp://www.example.com/"), "title.txt", 3, 13,
     "SponsorURL 'ftp://www.example.com/' must be an absolute http:// or https:// address"},
    {"UrlRelative", InfoWith("http://www.example.com/", "/garden"), "title.txt", 3, 13,
     "SponsorURL '/garden' must be an absolute http:// or https:// address"},
    {"UrlWithoutScheme", InfoWith("http://www.example.com/", "www.example.com/garden"), "title.txt", 3, 13,
     "SponsorURL 'www.example.com/garden' must be an absolute http:// or https:// address"},
    {"UrlWithABlank", InfoWith("http://www.example.com/", "\"http://www.example.com/a b\""), "title.txt",
     3, 14, "SponsorURL 'http://www.example.com/a b' must not contain blanks"},
    {"UrlWithoutHost", InfoWith("http://www.example.com/", "http:///garden"), "title.txt", 3, 13,
     "SponsorURL 'http:///garden' has no host name"},
    {"UrlPortTooLarge", InfoWith("http://www.example.com/", "http://www.example.com:99999999999/"), "title.txt",
     3, 36, "SponsorURL 'http://www.example.com:99999999999/' has the port 99999999999; a port is a number "
     "from 1 to 65535"},
    {"UrlPortJustTooLarge", InfoWith("http://www.example.com/", "http://www.example.com:65536"), "title.txt", 3,
     36, "SponsorURL 'http://www.example.com:65536' has the port 65536; a port is a number from 1 to 65535"},
    {"UrlPortZero", InfoWith("http://www.example.com/", "http://www.example.com:00/"), "title.txt", 3, 36,
     "SponsorURL 'http://www.example.com:00/' has the port 00; a port is a number from 1 to 65535"},
    {"UrlPortOfAnIpv6Host", InfoWith("http://www.example.com/", "\"http://user@[::1]:123456?q\""), "title.txt",
     3, 32, "SponsorURL 'http://user@[::1]:123456?q' has the port 123456"},
    {"UrlPortNotANumber", InfoWith("http://www.example.com/", "http://www.example.com:8o/"), "title.txt", 3, 36,
     "SponsorURL 'http://www.example.com:8o/' has a port that is not a number"},
    {"HomepagePortTooLarge", Write("title.txt", GoodInfo + "Homepage: https://example.org:70000/books\n"),
     "title.txt", 4, 31, "Homepage 'https://example.org:70000/books' has the port 70000"},
    {"PublisherMailWithoutAt", Write("title.txt", GoodInfo + "PublisherMail: books.example.com\n"), "title.txt",
     4, 16, "PublisherMail 'books.example.com' must be one mail address, name@host"},
    {"PublisherMailWithoutDottedHost", Write("title.txt", GoodInfo + "PublisherMail: books@localhost\n"),
     "title.txt", 4, 16, "PublisherMail 'books@localhost' must have a host name of dotted parts"},
    {"PublisherMailWithABlank", Write("title.txt", GoodInfo + "PublisherMail: \"my books@example.com\"\n"),
     "title.txt", 4, 17, "PublisherMail 'my books@example.com' has the character ' ' before its '@'"},
    {"PublisherWithAnAddress", Write("title.txt", GoodInfo + "Publisher: Books <books@example.com>\n"),
     "title.txt", 4, 12, "Publisher 'Books <books@example.com>' must not contain '<', '>' or ','"},
    {"PublisherEmpty", Write("title.txt", GoodInfo + "Publisher:\n"), "title.txt", 4, 11,
     "Publisher '' is empty; leave the line out for the default"},
    {"HomepageRelative", Write("title.txt", GoodInfo + "Homepage: www.example.com/books\n"), "title.txt", 4,
     11, "Homepage 'www.example.com/books' must be an absolute http:// or https:// address"},
    {"VersionNotStartingWithADigit", Write("title.txt", GoodInfo + "Version: v2\n"), "title.txt", 4, 10,
     "Version 'v2' must start with a digit"},
    {"VersionWithABadCharacter", Write("title.txt", GoodInfo + "Version: 2.0_beta\n"), "title.txt", 4, 10,
     "Version '2.0_beta' has the character '_'"},
    {"VersionWithAnEmptyRevision", Write("title.txt", GoodInfo + "Version: 2.0-\n"), "title.txt", 4, 10,
     "Version '2.0-' ends in '-' with no revision after it"},
    {"VersionWithAWordForEpoch", Write("title.txt", GoodInfo + "Version: one:2.0\n"), "title.txt", 4, 10,
     "Version 'one:2.0' has an epoch before ':' that is not a number"},
    {"PackageKeyTwice", Write("title.txt", GoodInfo + "Version: 2.0\nVersion: 2.1\n"), "title.txt", 5, 1,
     "duplicate key 'Version' (first given on line 4)"},
    {"UnreadableFolderInPlaceOfAnArticle",
     [](const std::string& folder) {
         // The name must be free before a folder can take it. The article then still exists by
         // name, so the error is that it cannot be read, not that it is missing.
         fs::remove(folder + "/06.txt");
         fs::create_directory(folder + "/06.txt");
     },
     "06.txt", 1, 1, "cannot read the file: it is a folder, not a regular file"},
    {"UnreadableDanglingLink",
     [](const std::string& folder) {
         fs::remove(folder + "/06.txt");
         // Making a link does not need its target to exist. The folder lists 06.txt, but opening
         // it follows the link to nothing, and the message ends in the system's own text for that.
         fs::create_symlink(folder + "/nowhere.txt", folder + "/06.txt");
     },
     "06.txt", 1, 1, "cannot read the file: No such file or directory"},
};

// Counts by the marker inside each diagnostic. The closing line, such as "titlec: 4 errors, 0
// warnings", has no ": error: " and so does not add to the count.
int CountErrors(const std::string& err)
{
    int count = 0;
    for (size_t at = err.find(": error: "); at != std::string::npos; at = err.find(": error: ", at + 1))
        ++count;
    return count;
}

class TitlecBadTitle : public testing::TestWithParam<Case> {};

// Runs check and then build on the same spoilt folder. Both must fail with the same report, and
// build must leave no file behind.
TEST_P(TitlecBadTitle, NamesTheFaultAndWritesNothing)
{
    const Case& c = GetParam();
    TempDir temp;
    const std::string folder = temp / "title";
    CopyFolder(SmallFixture, folder);
    c.spoil(folder);

    // For TabCharacter this ends in "/05.txt:3:2: error: tab character; use blanks". The folder is
    // part of it, since diagnostics name the file with the path given to the command.
    const std::string expected = folder + "/" + c.file + ":" + std::to_string(c.line) + ":" +
                                 std::to_string(c.column) + ": error: " + c.message;
    std::ostringstream out, err;
    EXPECT_EQ(Command::Run({"check", folder}, out, err), Command::Failed);
    EXPECT_EQ(out.str(), "") << "check printed a summary for a faulty title";
    // Looks anywhere in the output, because another error may come first and a summary line
    // follows.
    EXPECT_NE(err.str().find(expected), std::string::npos) << "expected: " << expected << "\ngot:\n"
                                                           << err.str();
    // Together with the search above this shows that nothing else was reported: the expected error
    // was found, and the total leaves no room for another beyond those the case allows.
    EXPECT_EQ(CountErrors(err.str()), c.errors) << err.str();

    const std::string output = temp / "ContentTableEntries.cpp";
    std::ostringstream buildOut, buildErr;
    EXPECT_EQ(Command::Run({"build", folder, "-o", output}, buildOut, buildErr), Command::Failed);
    // Compares the full text, so that a fault which only one of the two commands finds shows up
    // here.
    EXPECT_EQ(buildErr.str(), err.str()) << "build and check disagree";
    EXPECT_FALSE(Exists(output));
    // A failed build must leave no half-written file under the .tmp name either.
    EXPECT_FALSE(Exists(output + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlecBadTitle, testing::ValuesIn(Cases), testing::PrintToStringParamName());

TEST(TitlecBadTitles, EveryProblemOfARunIsReported)
{
    TempDir temp;
    const std::string folder = temp / "title";
    CopyFolder(SmallFixture, folder);
    fs::remove(folder + "/02.txt");
    WriteBytes(folder + "/04.txt", "\n\nA \xE2\x98\x83.\n");
    WriteBytes(folder + "/title.txt", GoodInfo + "Colour: red\n");

    std::ostringstream out, err;
    EXPECT_EQ(Command::Run({"check", folder}, out, err), Command::Failed);
    const std::string expected = folder + "/02.txt:1:1: error: article 2 is missing" + "\n" +
                                 folder + "/04.txt:3:3: error: character U+2603" + "\n" +
                                 folder + "/04.txt:1:1: error: the article's title is empty" + "\n" +
                                 folder + "/title.txt:4:1: error: unknown key 'Colour'" + "\n" +
                                 "titlec: 4 errors, 0 warnings";
    std::vector<std::string> lines;
    std::istringstream stream(err.str());
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    // Four errors and the summary. It has to be an ASSERT, because the loop below uses the same
    // index for both lists and would run past the end of a shorter output.
    ASSERT_EQ(lines.size(), 5u) << err.str();
    std::istringstream wanted(expected);
    size_t i = 0;
    for (std::string prefix; std::getline(wanted, prefix); ++i)
        EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << "line " << i + 1 << ": " << lines[i];
}

// The shipped title, every file saved as Windows-1252: one error for each file that says so,
// not one for every letter outside ASCII.
TEST(TitlecBadTitles, ATitleSavedAsWindows1252GetsOneErrorAFile)
{
    TempDir temp;
    const std::string folder = temp / "title";
    CopyFolder(TITLEC_SHIPPED_TITLE_DIR, folder);
    // Counts the files whose bytes really change. A file of plain ASCII is the same in both
    // encodings, stays valid UTF-8 and must give no error.
    int converted = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string text = ReadBytes(entry.path().string());
        const std::string cp1252 = vcl::platform::Utf8ToCp1252(text);
        // The comparison adds 1 for a changed file and 0 for an unchanged one.
        converted += cp1252 != text;
        WriteBytes(entry.path().string(), cp1252);
    }
    // With nothing converted, the check below would have no fault to find. Two is the least
    // because one error a file is to be told from one error a run, and the summary expected at the
    // end uses the plural.
    ASSERT_GE(converted, 2) << "the shipped title has too few letters outside ASCII for this test";

    std::ostringstream out, err;
    EXPECT_EQ(Command::Run({"check", folder}, out, err), Command::Failed);
    std::map<std::string, int> errorsByFile;
    std::istringstream lines(err.str());
    for (std::string line; std::getline(lines, line);) {
        // Skips the summary, which belongs to no file.
        if (line.find(": error: ") == std::string::npos)
            continue;
        EXPECT_NE(line.find(": error: this file looks like Windows-1252; save it as UTF-8 (byte 0x"),
                  std::string::npos) << line;
        // The path is what comes before the first colon, so the temporary folder's path must not
        // contain one. A file seen for the first time starts from 0.
        ++errorsByFile[line.substr(0, line.find(':'))];
    }
    // As many files with errors as were converted; the loop below then makes sure that none of
    // them has more than one.
    EXPECT_EQ(static_cast<int>(errorsByFile.size()), converted) << err.str();
    for (const auto& [file, errors] : errorsByFile)
        EXPECT_EQ(errors, 1) << file;
    // Ties the command's own total to the count made here, and shows that the conversion brings no
    // warnings.
    EXPECT_NE(err.str().find("titlec: " + std::to_string(converted) + " errors, 0 warnings\n"),
              std::string::npos) << err.str();
}

// An empty result from CheckUrl means that the address is accepted; otherwise it describes the
// fault.
TEST(TitlecUrl, PortsFromOneTo65535AreAccepted)
{
    // Beside the two limits these are the odd forms: "080" has a leading zero but is the number
    // 80, the colons inside "[::1]" do not begin a port, and a colon with nothing after it counts
    // as no port given.
    for (const char* url : {"http://www.example.com:1/", "http://www.example.com:65535/a", "https://example.org:080",
                            "http://[::1]:443/", "http://www.example.com:/"})
        EXPECT_EQ(TitleInfoParser::CheckUrl(url), "") << url;
}

TEST(TitlecBadTitles, MissingFolder)
{
    TempDir temp;
    std::ostringstream out, err;
    // The folder "absent" is never made, so the command fails before there is any file to check.
    EXPECT_EQ(Command::Run({"check", temp / "absent"}, out, err), Command::Failed);
    // There is no file to name, so the folder itself stands in its place, at 1:1. The comparison
    // stops before the reason, which can differ between systems.
    EXPECT_EQ(err.str().rfind(temp / "absent" + ":1:1: error: cannot read the title folder: ", 0), 0u)
        << err.str();
}

// A change that a title may have and still be built. Unlike Case it can also name an entry, to
// show that the odd value was kept as written and not replaced or dropped.
struct WarningCase {
    const char* name;
    std::function<void(const std::string& folder)> change;
    const char* file;
    int line;
    int column;
    // The complete message, not just its start, because the test compares the whole error output
    // for equality.
    const char* message;
    // Counts from 0 in Title::Entries(). Article 5's title is entry 8 and article 8's is entry 14,
    // two entries for each article; the sponsor's caption and URL are 20 and 21.
    int entry;             // the entry the change shows in, or -1
    const char* entryValue;
};

// Names the case in test names and failure messages.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// The title widths come from 19 pixels for each W: 30 of them make 570, over the 496 available,
// and 40 make 760, just over 750, where 39 would still fit with 741. An empty caption is reported
// in column 17, where its value would begin, but in column 18 when quoted, just inside the quotes.
// The title "Width: 92" is kept as the title in spite of its warning.
const WarningCase WarningCases[] = {
    {"EmptySponsorCaption", InfoWith("\" Go see us \"", ""), "title.txt", 2, 17,
     "SponsorCaption is empty: the sponsor link shows no text", 20, ""},
    {"EmptyQuotedSponsorCaption", InfoWith("\" Go see us \"", "\"\""), "title.txt", 2, 18,
     "SponsorCaption is empty: the sponsor link shows no text", 20, ""},
    {"EmptySponsorUrl", InfoWith("http://www.example.com/", ""), "title.txt", 3, 13,
     "SponsorURL is empty: the sponsor link opens nothing", 21, ""},
    {"WrappedLineThatStartsLikeAListItem", Write("05.txt", "Article 05\n\nWe walked on\n - slowly - to the end.\n"),
     "05.txt", 4, 2,
     "'-' is taken as part of the text before it, not as a list item: inside a paragraph an item starts only "
     "after another item or after a line ending in ':'; to make it an item, end the line before with ':' or "
     "put a blank line before it; to keep it as text without this warning, move '-' to the end of the line "
     "before",
     -1, ""},
    {"StrayFile", Write("notes.md", "my notes"), "notes.md", 1, 1, "not part of a title; ignored", -1, ""},
    {"FirstLineLooksLikeAHeader", Write("05.txt", "Width: 92\n\nThe text.\n"), "05.txt", 1, 1,
     "line 1 'Width: 92' looks like a header: the article's title seems to be missing (line 1 is the "
     "title, a Width line comes after it)",
     8, "Width: 92"},
    {"TitleRunsIntoTheNextColumn", Write("05.txt", std::string(30, 'W') + "\n\nThe text.\n"), "05.txt", 1, 1,
     "the title is about 570 pixels wide in the links' bold 17-pixel font (a generous estimate); it has "
     "room for about 496 before the link of article 10 begins, so the two overlap",
     8, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
    {"TitleCutOffAtTheScreenEdge", Write("08.txt", std::string(40, 'W') + "\n\nThe text.\n"), "08.txt", 1, 1,
     "the title is about 760 pixels wide in the links' bold 17-pixel font (a generous estimate); it has "
     "room for about 750 up to the right edge of a screen 1280 pixels wide, so its end is cut off",
     14, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
};

class TitlecAllowedEmpties : public testing::TestWithParam<WarningCase> {};

// Checks the warning three ways: in what check prints, in the loaded title's entries, and in a
// build that must succeed.
TEST_P(TitlecAllowedEmpties, AreAcceptedWithAWarning)
{
    const WarningCase& c = GetParam();
    TempDir temp;
    const std::string folder = temp / "title";
    CopyFolder(SmallFixture, folder);
    c.change(folder);

    std::ostringstream out, err;
    EXPECT_EQ(Command::Run({"check", folder}, out, err), Command::Ok) << err.str();
    // Equality shows that the warning is the whole of the error output. In a successful run the
    // summary goes to the other stream, where the next check looks for it.
    EXPECT_EQ(err.str(), folder + "/" + c.file + ":" + std::to_string(c.line) + ":" +
                             std::to_string(c.column) + ": warning: " + c.message + "\n");
    EXPECT_NE(out.str().find("23 entries, no errors, 1 warning\n"), std::string::npos) << out.str();

    Diagnostics diagnostics;
    // The commands print no entries, so the title is loaded once more, directly, to look at the
    // stored value.
    const Title title = TitleFolder::Load(folder, diagnostics);
    EXPECT_FALSE(diagnostics.HasErrors()) << DescribeAll(diagnostics);
    // An entry of -1 must not be used as an index; it marks a change that has no entry to compare,
    // such as a stray file.
    if (c.entry >= 0) {
        EXPECT_EQ(title.Entries()[c.entry], c.entryValue) << EntryName(c.entry);
    }

    const std::string output = temp / "ContentTableEntries.cpp";
    std::ostringstream buildOut, buildErr;
    EXPECT_EQ(Command::Run({"build", folder, "-o", output}, buildOut, buildErr), Command::Ok);
    // Build has to repeat the warning, so that someone who never runs check still sees it.
    EXPECT_EQ(buildErr.str(), err.str());
    // A warning must not hold back the output, in contrast to the errors tested above.
    EXPECT_TRUE(Exists(output));
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlecAllowedEmpties, testing::ValuesIn(WarningCases),
                         testing::PrintToStringParamName());

} // namespace
} // namespace titlec::test
