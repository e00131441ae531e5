/*
 * Pins down how text is converted between the editor's form, code points with a lone LF for each
 * line end, and the forms outside: Windows-1252 with CR LF for the program, and UTF-8, Latin-1 and
 * compound text for X. Characters that Windows-1252 or Latin-1 lacks go out as '?', and bytes that
 * cannot be decoded come in as U+FFFD.
 */
#include "X11TextCodec.h"
#include "edit/X11TextStore.h"

#include <gtest/gtest.h>

using namespace vcl::platform::x11;

TEST(TextCodec, ProgramTextComesInWithOneBreakPerLineEnd)
{
    EXPECT_EQ(X11TextStore::FromWindowsText("a\r\nb\rc\nd\r\n\r\n").ToUtf32(), U"a\nb\nc\nd\n\n");
    EXPECT_EQ(X11TextStore::FromWindowsText("\r").ToUtf32(), U"\n");
    EXPECT_EQ(X11TextStore::FromWindowsText("\x93q\x94 caf\xE9 \x80").ToUtf32(), U"\u201Cq\u201D caf\u00E9 \u20AC");
    EXPECT_EQ(X11TextStore::FromWindowsText("a\x81\x8F\x9D").ToUtf32(), U"a\uFFFD\uFFFD\uFFFD")
        << "bytes the code page leaves out";
}

TEST(TextCodec, TypedTextRoundTrip)
{
    struct Case {
        const char* name;
        std::string typed;     // UTF-8, as the input method gives it
        std::u32string kept;   // what the text area holds and shows
        std::string readBack;  // Windows-1252 with CR LF, as ReadText gives it
    };
    // A code point that Windows-1252 lacks reads back as one '?', however many UTF-8 bytes it
    // took. In the malformed case 0xC3 lacks its continuation byte, so it becomes one mark and the
    // '(' after it is kept; 0xC0 and 0xAF get a mark each.
    const Case cases[] = {
        {"ascii", "plain", U"plain", "plain"},
        {"latin-1", "caf\xC3\xA9 \xC3\xBC", U"caf\u00E9 \u00FC", "caf\xE9 \xFC"},
        {"windows-1252 marks", "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC \xE2\x80\x94", U"\u201Cq\u201D \u20AC \u2014",
         "\x93q\x94 \x80 \x97"},
        {"outside windows-1252: kept, '?' only on the way out", "\xE6\x97\xA5\xE6\x9C\xAC", U"\u65E5\u672C", "??"},
        {"outside the basic plane", "\xF0\x9F\x98\x80!", U"\U0001F600!", "?!"},
        {"line ends", "a\r\nb\nc\rd", U"a\nb\nc\nd", "a\r\nb\r\nc\r\nd"},
        {"control characters are dropped, tabs kept", "a\x01\x1b" "b\tc\x7f", U"ab\tc", "ab\tc"},
        {"malformed bytes become one mark each", "a\xC3(\xC0\xAF", U"a\uFFFD(\uFFFD\uFFFD", "a?(??"},
    };
    for (const Case& c : cases) {
        std::u32string kept = FromUtf8(c.typed);
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(X11TextStore(kept).ToWindowsText(), c.readBack) << c.name;
    }
}

TEST(TextCodec, ProgramTextSurvivesTheRoundTrip)
{
    std::string all;
    // CR and LF are left out because a lone one would come back as CR LF, the other five because
    // Windows-1252 assigns them nothing and they would come back as '?'. The remaining control
    // bytes do survive here, unlike in typed text, where FromUtf8 drops those other than tab and
    // line ends.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            all += static_cast<char>(b);
    all += "\r\nnext line\r\n";
    EXPECT_EQ(X11TextStore::FromWindowsText(all).ToWindowsText(), all);
    EXPECT_EQ(X11TextStore::FromWindowsText("a\x81\x8D\x8F\x90\x9D").ToWindowsText(), "a?????")
        << "what shows as U+FFFD reads back as '?'";
}

TEST(TextCodec, ClipboardForms)
{
    std::u32string text = U"\u201Cq\u201D \u00E9\n\u65E5";
    EXPECT_EQ(ToUtf8(text), "\xE2\x80\x9Cq\xE2\x80\x9D \xC3\xA9\n\xE6\x97\xA5") << "UTF8_STRING";
    // The curly quotes have bytes in Windows-1252 but not in Latin-1, so they are lost here;
    // likewise the byte 0x93 below comes in as U+0093 and not as a quote.
    EXPECT_EQ(ToLatin1(text), "?q? \xE9\n?") << "STRING: Latin-1, the rest '?'";
    EXPECT_EQ(FromLatin1("\x93 \xE9\r\n"), U"\u0093 \u00E9\n") << "STRING in: bytes are Latin-1 code points";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text) << "UTF-8 both ways";
}

TEST(TextCodec, WindowTitlesForWindowManagersThatReadOnlyWmName)
{
    struct Case {
        const char* name;
        std::u32string title;
        bool latin1;          // STRING holds it
        std::string compound; // else COMPOUND_TEXT
    };
    // ESC %G opens a UTF-8 segment and ESC %@ goes back to Latin-1. The q between two quotes fits
    // Latin-1 and so closes the first segment, which is why each quote has its own.
    const Case cases[] = {
        {"ascii", U"Reader", true, "Reader"},
        {"latin-1", U"Caf\u00E9 \u00FC", true, "Caf\xE9 \xFC"},
        {"an em dash in a UTF-8 segment", U"Walks \u2014 Ten", false, "Walks \x1B%G\xE2\x80\x94\x1B%@ Ten"},
        {"one segment for a run, latin-1 around it", U"\u00E9\u201Cq\u201D\u00E9", false,
         "\xE9\x1B%G\xE2\x80\x9C\x1B%@q\x1B%G\xE2\x80\x9D\x1B%@\xE9"},
        {"ending in a segment", U"a\u20AC", false, "a\x1B%G\xE2\x82\xAC\x1B%@"},
        {"control characters but tab and line feed", U"a\tb\nc\x01\x7F\u0085\u2014", false,
         "a\tb\nc???\x1B%G\xE2\x80\x94\x1B%@"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsLatin1(c.title), c.latin1) << c.name;
        if (!c.latin1)
            EXPECT_EQ(ToCompoundText(c.title), c.compound) << c.name;
        else
            EXPECT_EQ(ToCompoundText(c.title), ToLatin1(c.title)) << c.name << ": Latin-1 is its own compound text";
    }
}
