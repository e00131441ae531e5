/*
 * Feeds XpmReader::Parse small XPM texts and the shipped picture. Good input is checked by size
 * and pixels; bad input comes from a table that pairs each text with the whole message of the
 * InputError it must raise. Those messages read name:line:column: text, with lines and columns
 * counted from 1 in the source text, so an opening quote at the start of a line is column 1.
 */
#include "InputError.h"
#include "TestBytes.h"
#include "XpmReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace icotool::test {
namespace {

// The default value has alpha 0 and is what the reader is expected to give for a transparent
// pixel.
const Rgba None{};
const Rgba Orange{0xFF, 0x80, 0x00, 255};
const Rgba Blue{0x00, 0x00, 0xFF, 255};

TEST(XpmReader, ReadsCodesWithSpacesAndEscapesAndSkipsComments)
{
    // In a raw string the backslashes and quotes reach the parser as written. The third code is a
    // quote and a backslash, two characters once the escapes are read, and the fourth contains a
    // comma. The lower-case hex digits and NONE show that case does not matter.
    const std::string text = R"(/* XPM */
/* a comment with "a string" in it */
static const char* picture[] = {
"3 2 4 2",
"   c None", // the code is two spaces
"a. c #FF8000",
"\"\\ c #0000ff",
"b, c NONE",
"  a.\"\\",
"\"\\a.b,"
};
)";
    const Image image = XpmReader::Parse(text, "t.xpm");
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    ASSERT_EQ(image.pixels.size(), 6u);
    // The first row is two spaces, "a." and the quote-backslash code. The second is
    // quote-backslash, "a." and "b,", whose colour is NONE.
    const std::vector<Rgba> expected = {None, Orange, Blue, Blue, Orange, None};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Describe(image.At(x, y)), Describe(expected[y * 3 + x])) << At(x, y);
}

TEST(XpmReader, ReadsTheShippedIcon)
{
    const Image image = XpmReader::Parse(ReadFile(RESOURCES_XPM), RESOURCES_XPM);
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    // The two bounds below catch a reader that makes no pixel transparent or most of them.
    int transparent = 0;
    for (const Rgba& p : image.pixels)
        transparent += p.a == 0;
    EXPECT_GT(transparent, 0) << "the icon has a transparent background";
    EXPECT_LT(transparent, 32 * 32 / 2) << "the icon is mostly picture";
}

struct BadCase {
    const char* name;
    const char* text;
    // The complete text of what(), compared exactly, so rewording a message in the reader means
    // changing it here.
    const char* error;
};

// Columns count source characters, so an escape takes two: in the row with two escaped backslashes
// and x, the quote is column 1, the escapes fill 2 to 5 and x is 6. A pixel row that is too short
// is reported at its closing quote, and one that is too long at its first extra character. An
// unclosed string or comment is reported where it begins. If the text ends early, the place is
// just past its last character: 1:1 for an empty file.
const BadCase BadCases[] = {
    {"empty file", "", "t.xpm:1:1: file ends; expected the header \"width height colours chars-per-pixel\""},
    {"declaration without strings", "static const char* x[] = {\n};\n",
     "t.xpm:3:1: file ends; expected the header \"width height colours chars-per-pixel\""},
    {"header of three numbers", R"("1 1 1")",
     "t.xpm:1:2: expected the header \"width height colours chars-per-pixel\", found \"1 1 1\""},
    {"zero width", R"("0 1 1 1")", "t.xpm:1:2: width \"0\" is out of range 1..256"},
    {"height too large", R"("1 300 1 1")", "t.xpm:1:4: height \"300\" is out of range 1..256"},
    {"colour count not a number", R"("1 1 x 1")", "t.xpm:1:6: colour count \"x\" is not a number"},
    {"too many chars per pixel", R"("1 1 1 9")", "t.xpm:1:8: chars per pixel \"9\" is out of range 1..8"},
    {"string not closed", "\"1 1 1 1\",\n\"a c #000000\n\"a\"", "t.xpm:2:1: string is not closed on its line"},
    {"comment not closed", "/* XPM\n\"1 1 1 1\"", "t.xpm:1:1: comment is not closed"},
    {"unsupported escape", "\"1 1 1 1\",\n\"\\n c None\"",
     "t.xpm:2:2: unsupported escape; only \\\\ and \\\" are read"},
    {"entry no longer than its code", "\"1 1 1 2\",\n\"ab\"",
     "t.xpm:2:4: expected a 2-character code, a space and \"c #RRGGBB\" or \"c None\""},
    {"code not followed by a space", "\"1 1 1 2\",\n\"abc c #000000\"",
     "t.xpm:2:4: expected a 2-character code, a space and \"c #RRGGBB\" or \"c None\""},
    {"entry without colour", "\"1 1 1 1\",\n\"a   \"",
     "t.xpm:2:3: colour entry \"a\" has no colour; expected \"c #RRGGBB\" or \"c None\""},
    {"monochrome key", "\"1 1 1 1\",\n\"a m #000000\"",
     "t.xpm:2:4: unsupported colour key \"m\"; only \"c\" is read"},
    {"key without value", "\"1 1 1 1\",\n\"a c\"", "t.xpm:2:5: expected #RRGGBB or None after \"c\""},
    {"words after the colour", "\"1 1 1 1\",\n\"a c #000000 s x\"",
     "t.xpm:2:14: unexpected \"s\" after the colour"},
    {"colour name", "\"1 1 1 1\",\n\"a c white\"", "t.xpm:2:6: colour \"white\" is neither #RRGGBB nor None"},
    {"short hex colour", "\"1 1 1 1\",\n\"a c #12345\"",
     "t.xpm:2:6: colour \"#12345\" is neither #RRGGBB nor None"},
    {"hex colour with a non-hex digit", "\"1 1 1 1\",\n\"a c #12345G\"",
     "t.xpm:2:6: colour \"#12345G\" is neither #RRGGBB nor None"},
    {"code defined twice", "\"1 1 2 1\",\n\"a c #000000\",\n\"a c None\"",
     "t.xpm:3:2: code \"a\" is defined twice (first on line 2)"},
    {"too few colour entries", "\"1 1 2 1\",\n\"a c #000000\"",
     "t.xpm:2:14: file ends; expected colour entry 2 of 2"},
    {"row too short", "\"2 1 1 1\",\n\"a c #000000\",\n\"a\"",
     "t.xpm:3:3: pixel row 1 has 1 character; expected 2 (2 pixels of 1)"},
    {"row too long", "\"1 1 1 2\",\n\"ab c #000000\",\n\"abab\"",
     "t.xpm:3:4: pixel row 1 has 4 characters; expected 2 (1 pixel of 2)"},
    {"unknown pixel code", "\"3 1 1 2\",\n\"ab c #000000\",\n\"ababxy\"", "t.xpm:3:6: unknown pixel code \"xy\""},
    {"unknown code after escapes", "\"3 1 2 1\",\n\"\\\\ c #000000\",\n\"a c None\",\n\"\\\\\\\\x\"",
     "t.xpm:4:6: unknown pixel code \"x\""},
    {"too few rows", "\"1 2 1 1\",\n\"a c None\",\n\"a\"", "t.xpm:3:4: file ends; expected pixel row 2 of 2"},
    {"string after the last row", "\"1 1 1 1\",\n\"a c None\",\n\"a\",\n\"XPMEXT\"",
     "t.xpm:4:2: unexpected string after the last pixel row"},
};

TEST(XpmReader, BadInputNamesItsPlace)
{
    for (const BadCase& c : BadCases) {
        SCOPED_TRACE(c.name);
        // Only InputError is caught, so any other exception type fails the test. The checks inside
        // are non-fatal, and one wrong message does not keep the remaining rows from running.
        try {
            XpmReader::Parse(c.text, "t.xpm");
            ADD_FAILURE() << "no error";
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

} // namespace
} // namespace icotool::test
