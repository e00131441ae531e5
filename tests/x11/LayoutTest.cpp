/*
 * Tests the wrap rule by itself and then the layout built on it: which lines come out, how little
 * is wrapped to show a screen, how scrolling is clamped, and how positions map to lines and
 * pixels. Expected lines are literals, the rule applied to whole paragraphs, or a new layout of
 * the same text. In the edit tests the buffer changes first, the TextChange it returns goes to
 * Edited, and only then is the layout read. Asking for a line can wrap more text, so the order of
 * the checks matters.
 */
#include "TextMarks.h"
#include "edit/X11TextLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace vcl::platform::x11;
using namespace vcl::platform::x11::test;

namespace {

// Starts count characters, not bytes, so the text is cut while it is UTF-32 and each piece is
// turned back into UTF-8. "aaa bbb ccc" at 6 columns has the starts 0, 4 and 8, which gives "aaa
// ", "bbb " and "ccc".
std::vector<std::string> Wrapped(const std::string& utf8, int widthChars)
{
    std::u32string text = FromUtf8(utf8);
    std::vector<std::uint32_t> starts = X11TextLayout::WrapParagraph(text, widthChars * 10, TenPixels);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The last line has no next start and runs to the end of the text.
        std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        lines.push_back(ToUtf8(text.substr(starts[i], end - starts[i])));
    }
    return lines;
}

// Every shown line of a whole layout, from the first.
std::vector<std::string> ShownLines(X11TextLayout& layout, const X11TextStore& text)
{
    std::vector<std::string> lines;
    LinePos lp;
    do {
        // line.end leaves out the line break but takes in the blanks that hang past the width.
        TextLine line = layout.Line(lp);
        lines.push_back(ToUtf8(text.Substr(line.start, line.end - line.start)));
    } while (layout.Next(lp));
    return lines;
}

// text stands before layout because the layout is handed its address: it is built first and
// destroyed last. The width is given in characters of ten pixels.
struct LayoutFixture {
    X11TextStore text;
    X11TextLayout layout;
    LayoutFixture(const std::string& utf8, int widthChars, std::size_t visible = 10) : text(FromUtf8(utf8))
    {
        layout.SetMetrics(TenPixels);
        layout.SetWidth(widthChars * 10);
        layout.SetVisibleLines(visible);
        layout.SetText(&text);
    }
};

// n must not be negative: the cast would turn it into an enormous length.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

} // namespace

TEST(WrapRule, Cases)
{
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // The literals with a no-break space are split after \xA0, since the hex escape would
    // otherwise take the following b's as digits. Width 0 shows that a line takes at least one
    // character, without which wrapping could not move on. A long word is cut only after it has
    // moved to a line of its own: "ab cdefghij" at 4 gives "ab ", "cdef", "ghij".
    const Case cases[] = {
        {"fits", "aaa bbb", 7, {"aaa bbb"}},
        {"breaks at blanks", "aaa bbb ccc", 6, {"aaa ", "bbb ", "ccc"}},
        {"a word that ends at the edge stays", "aaa bbb ccc", 7, {"aaa bbb ", "ccc"}},
        {"the blank at a break hangs", "aaa bbb", 3, {"aaa ", "bbb"}},
        {"padding past the width hangs on its line", "Hello world" + Blanks(30), 20, {"Hello world" + Blanks(30)}},
        {"a run of blanks at a break hangs whole", "ab" + Blanks(6) + "cd", 4, {"ab" + Blanks(6), "cd"}},
        {"blanks inside a line take room", "a  b cc", 5, {"a  b ", "cc"}},
        {"leading blanks of a paragraph stay", "  ab", 10, {"  ab"}},
        {"a long word breaks at the width", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a long word after a short one starts a line", "ab cdefghij", 4, {"ab ", "cdef", "ghij"}},
        {"a long word then a short one", "abcdefg hi", 4, {"abcd", "efg ", "hi"}},
        {"a no-break space binds", "aa\xC2\xA0" "bb cc", 5, {"aa\xC2\xA0" "bb ", "cc"}},
        {"punctuation stays with its word", "one \xE2\x80\x9Ctwo\xE2\x80\x9D", 6, {"one ", "\xE2\x80\x9Ctwo\xE2\x80\x9D"}},
        {"the empty paragraph is one line", "", 5, {""}},
        {"only blanks", Blanks(12), 5, {Blanks(12)}},
        {"narrower than a character", "abc", 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapped(c.text, c.width), c.lines) << c.name;
}

TEST(WrapRule, HardBreaksAlwaysBreakAndEmptyLinesStay)
{
    // At 6 columns the letters of "  two   " end in column 5 and the blanks past the width hang,
    // so its 8 characters stay one line. The final break leaves an empty last line.
    LayoutFixture f("one\n\n  two   \nthree four\n", 6);
    EXPECT_EQ(ShownLines(f.layout, f.text),
              (std::vector<std::string>{"one", "", "  two   ", "three ", "four", ""}));
}

TEST(WrapRule, PaddedStoredLinesGiveNoBlankLinesInANarrowWindow)
{
    // Lines stored padded with blanks to 60 columns, shown 25, 40 and 59 columns wide.
    const std::vector<std::string> stored = {
        "The quick brown fox jumps over the lazy dog and runs", "away into the woods where",
        "nobody", "will find it again before the evening comes and",
    };
    std::string text;
    // The longest stored line has 52 characters, so the padding count stays positive.
    for (const std::string& s : stored)
        text += s + Blanks(60 - static_cast<int>(s.size())) + "\n";
    // At 25 columns "away into the woods where" fills its line exactly and all 35 blanks of
    // padding have to hang; at 59 just the last of the 60 characters goes past the width.
    for (int width : {25, 40, 59}) {
        LayoutFixture f(text, width);
        std::vector<std::string> lines = ShownLines(f.layout, f.text);
        lines.pop_back(); // the empty line after the final line break
        // npos comes back for an empty line as well as for one of blanks only, so both are caught.
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find_first_not_of(' '), std::string::npos)
                << "width " << width << ": line " << i << " is blank";
        for (const std::string& line : lines)
            EXPECT_NE(line.front(), ' ') << "width " << width << ": a line starts with a blank: '" << line << "'";
    }
}

TEST(TextLayout, WrapsOnlyWhatIsShown)
{
    // About 1 MB in 20,000 paragraphs.
    std::string para = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor ";
    std::string text;
    while (text.size() < 1000000)
        text += para + "\n";
    LayoutFixture f(text, 30, 40);
    const std::size_t paragraphs = f.layout.Paragraphs();
    ASSERT_GT(paragraphs, 10000u);
    LinePos lp = f.layout.Top();
    // Next has to know whether the paragraph has a further line, so walking down wraps what it
    // passes. A paragraph takes three lines at 30 columns, so 40 steps touch about 14 of them,
    // under the limit of 20.
    for (int i = 0; i < 40; ++i)
        f.layout.Next(lp);
    EXPECT_LE(f.layout.WrappedParagraphs(), 20u) << "the first page";
    const std::size_t estimate = f.layout.TotalLines();
    // The index refers to estimated counts here, so the checks ask only for the middle third of
    // the paragraphs.
    f.layout.ScrollToIndex(estimate / 2);
    EXPECT_GT(f.layout.Top().para, paragraphs / 3) << "the middle of the scroll range is the middle of the text";
    EXPECT_LT(f.layout.Top().para, paragraphs * 2 / 3);
    // Going up needs the line counts of the paragraphs above the top, which the jump had skipped;
    // wrapping them counts toward the limit of 60.
    f.layout.ScrollLines(-40);
    EXPECT_LE(f.layout.WrappedParagraphs(), 60u) << "the first page and the middle";
    // Far past the last line: the layout has to clamp this to the last page.
    f.layout.ScrollToIndex(1u << 30);
    EXPECT_TRUE(f.layout.Completed()) << "the end of the scroll range makes every count exact";
    EXPECT_EQ(f.layout.Top(), f.layout.MaxTop()) << "scrolled to the end";
    // The empty paragraph has index paragraphs - 1 and takes one line; 13 more of three lines make
    // 40, which puts the top at paragraphs - 14.
    EXPECT_EQ(f.layout.Top().para, paragraphs - 14) << "the last page shows the last 40 lines: 13 paragraphs of 3 and the empty one";
}

TEST(TextLayout, APageOfShortParagraphsIsWrappedOnceHoweverOftenItIsDrawn)
{
    // 40 lines shown, 20 paragraphs of two lines each on them, 30 more below.
    std::string text;
    // 34 characters: at 20 columns the first four words take 19 and the other three go on a second
    // line.
    for (int i = 0; i < 50; ++i)
        text += "aaaa bbbb cccc dddd eeee ffff gggg\n";
    LayoutFixture f(text, 20, 40);
    auto drawPage = [&] {
        LinePos lp = f.layout.Top();
        // The result of Next can be ignored: the text has 101 lines, so 40 steps from the top
        // don't reach its end.
        for (int i = 0; i < 40; ++i) {
            f.layout.Line(lp);
            f.layout.Next(lp);
        }
    };
    drawPage();
    const std::size_t first = f.layout.MeasuredCharacters();
    // Guards the comparison below, which a counter stuck at 0 would pass as well.
    EXPECT_GT(first, 0u);
    drawPage();
    drawPage();
    EXPECT_EQ(f.layout.MeasuredCharacters(), first) << "the page drawn again, twice";
}

TEST(TextLayout, EstimatesBecomeExactAsParagraphsAreWrapped)
{
    LayoutFixture f("aaaa bbbb cccc dddd\nee\nffff gggg hhhh", 5, 2);
    std::size_t exact = 0;
    // LinesOf wraps the paragraph it is asked about, so the loop leaves no estimate behind. At 5
    // columns each word gets its own line: 4 + 1 + 3 = 8.
    for (std::size_t p = 0; p < f.layout.Paragraphs(); ++p)
        exact += f.layout.LinesOf(p);
    EXPECT_EQ(exact, 8u);
    EXPECT_EQ(f.layout.TotalLines(), exact) << "all wrapped, the count is exact";
    // Breaks found for 5 columns say nothing about 20, so none may be kept.
    f.layout.SetWidth(200);
    EXPECT_EQ(f.layout.WrappedParagraphs(), 0u) << "a new width drops the old wraps";
}

TEST(TextLayout, ScrollingStopsWithTheLastLineAtTheBottom)
{
    LayoutFixture f("0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 10, 3);
    // Ten lines with three visible put the last possible top at 10 - 3 = 7; the 100 is cut down to
    // that.
    f.layout.ScrollLines(100);
    EXPECT_EQ(f.layout.TopIndex(), 7u) << "down as far as it goes";
    f.layout.ScrollLines(-2);
    EXPECT_EQ(f.layout.TopIndex(), 5u) << "up two";
    f.layout.ScrollLines(-100);
    EXPECT_EQ(f.layout.TopIndex(), 0u) << "up as far as it goes";
    f.layout.ScrollToIndex(4);
    EXPECT_EQ(f.layout.TopIndex(), 4u) << "to a line";
    f.layout.SetVisibleLines(20);
    EXPECT_EQ(f.layout.TopIndex(), 0u) << "a taller area shows everything";
}

TEST(TextLayout, EditsKeepTheLayoutAsIfMadeAfresh)
{
    std::mt19937 random(12345);
    std::u32string pieces[] = {U"word ", U"\n", U"longerword", U"  ", U"x", U"\n\n", U"a b c d e f "};
    X11EditBuffer buffer;
    std::u32string start;
    for (int i = 0; i < 60; ++i)
        start += pieces[random() % 7];
    buffer.SetText(start);
    X11TextLayout layout;
    layout.SetMetrics(TenPixels);
    layout.SetWidth(70);
    layout.SetVisibleLines(5);
    layout.SetText(&buffer.Text());
    ShownLines(layout, buffer.Text()); // wrap it all, so the edits meet wrapped paragraphs
    for (int step = 0; step < 300; ++step) {
        // a and b come in either order, so selections run backward as well as forward. About a
        // third of the time the selection is empty and the edit happens at a bare caret.
        std::size_t a = random() % (buffer.Size() + 1);
        std::size_t b = random() % (buffer.Size() + 1);
        buffer.Select(a, random() % 3 == 0 ? a : b);
        TextChange change = random() % 4 == 0 ? buffer.DeleteBackward()
                                              : buffer.ReplaceSelection(pieces[random() % 7], X11EditBuffer::EditKind::Other);
        // Only the change is passed; the new characters are read from the buffer's text, whose
        // address the layout was given once.
        layout.Edited(change);
        X11TextLayout fresh;
        fresh.SetMetrics(TenPixels);
        fresh.SetWidth(70);
        fresh.SetVisibleLines(5);
        fresh.SetText(&buffer.Text());
        // Walking every line wraps both layouts to their ends. It comes before the counts, which
        // could otherwise differ as estimates.
        ASSERT_EQ(ShownLines(layout, buffer.Text()), ShownLines(fresh, buffer.Text())) << "after edit " << step;
        ASSERT_EQ(layout.TotalLines(), fresh.TotalLines()) << "after edit " << step;
        ASSERT_EQ(layout.LineOf(buffer.Caret()), fresh.LineOf(buffer.Caret())) << "after edit " << step;
    }
}

TEST(TextLayout, EditsInLongParagraphsKeepTheLinesBeforeThemRight)
{
    // Few line breaks: the edits fall into paragraphs of many lines, some of whose line starts
    // are kept through the edit; the page shown is checked before anything else is wrapped.
    std::mt19937 random(777);
    const std::u32string pieces[] = {U"word ", U"longerword", U"  ", U"x", U"a b c d e f ", U"ab", U"\n"};
    // About one piece in forty is a line break; the other six share the rest evenly.
    auto piece = [&] { return pieces[random() % 40 == 0 ? 6 : random() % 6]; };
    X11EditBuffer buffer;
    std::u32string start;
    for (int i = 0; i < 400; ++i)
        start += piece();
    buffer.SetText(start);
    X11TextLayout layout;
    layout.SetMetrics(TenPixels);
    layout.SetWidth(70);
    layout.SetVisibleLines(8);
    layout.SetText(&buffer.Text());
    // lp comes by value, so the caller's position stays where it is. At most eight lines are asked
    // for, which keeps the rest of the layout as the edit left it.
    auto page = [&](X11TextLayout& l, LinePos lp) {
        std::vector<std::string> lines;
        for (int i = 0; i < 8; ++i) {
            TextLine line = l.Line(lp);
            lines.push_back(ToUtf8(buffer.Text().Substr(line.start, line.end - line.start)));
            if (!l.Next(lp))
                break;
        }
        return lines;
    };
    for (int step = 0; step < 300; ++step) {
        layout.ScrollToIndex(random() % (layout.TotalLines() + 1));
        TextLine top = layout.Line(layout.Top());
        // Up to 59 characters after the start of the top line, close to the eight lines of 7
        // characters shown, so the edit mostly falls on the page. Near the end of the text it is
        // clamped.
        std::size_t a = top.start + random() % 60;
        a = std::min(a, buffer.Size());
        std::size_t b = std::min(buffer.Size(), a + (random() % 3 == 0 ? random() % 12 : 0));
        buffer.Select(a, b);
        TextChange change = random() % 4 == 0 ? buffer.DeleteBackward()
                                              : buffer.ReplaceSelection(piece(), X11EditBuffer::EditKind::Other);
        layout.Edited(change);
        X11TextLayout fresh;
        fresh.SetMetrics(TenPixels);
        fresh.SetWidth(70);
        fresh.SetVisibleLines(8);
        fresh.SetText(&buffer.Text());
        // Read again after the edit, which may have moved the top.
        LinePos shown = layout.Top();
        // The start of the top line finds the same line in the fresh layout. The page has to be
        // checked first: the two checks after it wrap more text and could hide a line start
        // wrongly kept through the edit.
        ASSERT_EQ(page(layout, shown), page(fresh, fresh.LineOf(layout.Line(shown).start))) << "after edit " << step;
        ASSERT_EQ(layout.LineOf(buffer.Caret()), fresh.LineOf(buffer.Caret())) << "after edit " << step;
        ASSERT_EQ(ShownLines(layout, buffer.Text()), ShownLines(fresh, buffer.Text())) << "after edit " << step;
    }
}

TEST(TextLayout, PositionsAndPixels)
{
    // Line {0, 0} covers the positions 0 to 4, {0, 1} covers 5 to 8 with the break at 9, and {1,
    // 0} starts at 10. So x of position 7 is (7 - 5) * 10 = 20.
    LayoutFixture f("aaaa bbbb\ncc", 5);
    EXPECT_EQ(f.layout.XOf(7), 20) << "x within the second shown line";
    EXPECT_EQ(f.layout.LineOf(5), (LinePos{0, 1})) << "a wrap point belongs to the next line";
    EXPECT_EQ(f.layout.LineOf(9), (LinePos{0, 1})) << "the line break's place ends its line";
    EXPECT_EQ(f.layout.LineOf(10), (LinePos{1, 0}));
    // Position 5 would already be on the next line, so a point far to the right has to stop at 4.
    EXPECT_EQ(f.layout.PosAt(LinePos{0, 0}, 999), 4u) << "right of a wrapped line: before its hanging blank";
    EXPECT_EQ(f.layout.PosAt(LinePos{0, 1}, 999), 9u) << "right of a line that ends in a break";
    // A character is ten pixels wide, so its middle is at 5: x = 4 gives the place before it and x
    // = 6 the place after it.
    EXPECT_EQ(f.layout.PosAt(LinePos{1, 0}, 4), 10u) << "left half of a character";
    EXPECT_EQ(f.layout.PosAt(LinePos{1, 0}, 6), 11u) << "right half of a character";
}

TEST(TextLayout, AHugeParagraphIsWrappedOnlyAsFarAsItIsShown)
{
    // About 1 MB with no line break: one paragraph, 30 characters wide, 40 lines shown.
    std::string words;
    const char* const pool[] = {"walk ", "garden ", "stone ", "a ", "river ", "bridge ", "morning "};
    for (std::size_t i = 0; words.size() < 1000000; ++i)
        words += pool[(i * 7 + i / 3) % 7];
    X11EditBuffer buffer;
    buffer.SetText(FromUtf8(words));
    X11TextLayout layout;
    layout.SetMetrics(TenPixels);
    layout.SetWidth(300);
    layout.SetVisibleLines(40);
    layout.SetText(&buffer.Text());
    ASSERT_EQ(layout.Paragraphs(), 1u);

    // The lines the rule gives for the whole paragraph, from the text as it is.
    auto expectLinesAsWrappedWhole = [&](LinePos from, int count, const char* what) {
        // An ASSERT in here leaves only the lambda; the test goes on. The text stays one
        // paragraph, as no edit in this test adds a break, so from.sub indexes starts directly and
        // positions need no offset.
        std::u32string all = buffer.Text().ToUtf32();
        std::vector<std::uint32_t> starts = X11TextLayout::WrapParagraph(all, 300, TenPixels);
        for (int i = 0; i < count; ++i) {
            TextLine line = layout.Line(from);
            ASSERT_LT(from.sub, starts.size()) << what;
            ASSERT_EQ(line.start, starts[from.sub]) << what << ": line " << from.sub;
            if (!layout.Next(from))
                break;
        }
    };

    LinePos lp = layout.Top();
    for (int i = 0; i < 40; ++i)
        layout.Next(lp);
    // Lines are about 30 characters, so 41 * 40 = 1640 leaves some slack yet is tiny against the
    // million characters of the paragraph.
    EXPECT_LE(layout.MeasuredCharacters(), 41u * 40) << "the first page measures its own lines only";
    expectLinesAsWrappedWhole(LinePos{}, 40, "the first page");

    // An edit on the page: only the lines from just before it are found again.
    std::size_t measured = layout.MeasuredCharacters();
    LinePos edited{0, 20};
    buffer.Select(layout.Line(edited).start + 3, layout.Line(edited).start + 3);
    layout.Edited(buffer.ReplaceSelection(U"xx yyyyyyyyyy ", X11EditBuffer::EditKind::Typing));
    lp = layout.Top();
    for (int i = 0; i < 40; ++i)
        layout.Next(lp);
    EXPECT_LE(layout.MeasuredCharacters() - measured, 25u * 40) << "lines 18 to 40 again, not the whole page";
    expectLinesAsWrappedWhole(LinePos{}, 40, "after the edit");

    // The end needs every line before it once; after that, moving near it is cheap again.
    layout.EnsureVisible(layout.LineOf(buffer.Size()));
    measured = layout.MeasuredCharacters();
    EXPECT_GE(measured, buffer.Size()) << "to the end, the whole paragraph";
    buffer.MoveCaret(buffer.Size(), false);
    // An edit this close to the end keeps nearly all known breaks, so 10 * 40 = 400 characters
    // have to do for typing, finding the end again and scrolling up.
    layout.Edited(buffer.ReplaceSelection(U" end", X11EditBuffer::EditKind::Typing));
    layout.EnsureVisible(layout.LineOf(buffer.Size()));
    layout.ScrollLines(-5);
    EXPECT_LE(layout.MeasuredCharacters() - measured, 10u * 40) << "typing at the end";
    expectLinesAsWrappedWhole(layout.Top(), 40, "the last page");
    // Move changes the position it is given and not the layout's top, so it yields a separate
    // value to hold Top against.
    LinePos fiveAboveTheEnd = layout.MaxTop();
    layout.Move(fiveAboveTheEnd, -5);
    EXPECT_EQ(layout.Top(), fiveAboveTheEnd) << "five lines up from the last page";
    EXPECT_EQ(layout.TotalLines(), X11TextLayout::WrapParagraph(buffer.Text().ToUtf32(), 300, TenPixels).size())
        << "wrapped to its end, the count is exact";
}

namespace {

// The rule's line starts for a whole text, paragraph by paragraph.
std::vector<std::uint32_t> RuleStarts(const std::u32string& text, int width, const X11TextLayout::AdvanceFunction& advance)
{
    std::vector<std::uint32_t> starts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        // Starts are relative to the paragraph; adding its place makes them positions in the text.
        // On a wide line U"ab\ncd" gives 0 and 3, the break at 2 starting no line.
        for (std::uint32_t s : X11TextLayout::WrapParagraph(text.substr(start, end - start), width, advance))
            starts.push_back(static_cast<std::uint32_t>(start + s));
        if (end == text.size())
            return starts;
        start = end + 1;
    }
}

// Positions are compared rather than text, which catches a misplaced break even between lines that
// read the same.
std::vector<std::uint32_t> LineStarts(X11TextLayout& layout)
{
    std::vector<std::uint32_t> starts;
    LinePos lp;
    do
        starts.push_back(static_cast<std::uint32_t>(layout.Line(lp).start));
    while (layout.Next(lp));
    return starts;
}

} // namespace

// The layout sums advances by the stored bytes, several at a time, measuring each byte the
// first time it meets it, and takes a run of blanks at once; the lines must be those of the wrap
// rule on the characters, whatever the widths: uneven advances, characters kept aside (each its
// own advance), a width narrower than one character, one a run of characters fits exactly, and
// no wrap at all; found as a screen finds them, and by the completion in slices, which finds the
// paragraphs' ends while it wraps them.
TEST(TextLayout, TheLinesAreTheWrapRulesWhateverTheAdvances)
{
    auto uneven = [](char32_t c) -> int {
        switch (c) {
        case U'i': return 3;
        case U'm': return 14;
        case U' ': return 4;
        case U'\u0416': return 11; // kept aside
        case U'\u4E2D': return 16; // kept aside
        default: return c < 0x80 ? 7 : 9;
        }
    };
    std::mt19937 random(2024);
    const std::u32string pieces[] = {U"word ", U"mmmm ", U"iiii", U"\u0416\u0416 ", U"\u4E2Dx ", U"caf\u00E9 ",
                                     U"  ", U"averyveryverylongwordindeed", U"m", U"i i i ",
                                     // as the program's texts come: lines padded with blanks
                                     std::u32string(23, U' ') + U"\n", U"\n", U" \t" + std::u32string(17, U' ') + U"x",
                                     std::u32string(9, U' ') + U"\t "};
    const std::size_t kinds = std::size(pieces);
    for (int round = 0; round < 60; ++round) {
        // One paragraph in the first rounds, then several.
        const std::size_t choices = round < 20 ? 10 : kinds;
        std::u32string text;
        for (int i = 0; i < 80; ++i)
            text += pieces[random() % choices];
        // 1 is narrower than any character, 7 fits one ordinary letter exactly, 28 fits four of
        // them or two m, and 29 leaves a pixel over. 1 << 28 is out of reach: 80 pieces of at most
        // 27 characters at 16 pixels come to 34,560.
        for (int width : {1, 6, 7, 28, 29, 56, 61, 200, 1 << 28}) {
            X11TextStore store(text);
            // Worked out once for each width and held against both ways of finding the lines.
            const std::vector<std::uint32_t> expected = RuleStarts(text, width, uneven);
            for (bool completed : {false, true}) {
                X11TextLayout layout;
                layout.SetMetrics(uneven);
                layout.SetWidth(width);
                layout.SetVisibleLines(3);
                layout.SetText(&store);
                // The 1 + keeps the budget above zero. Slices of 1 to 90 characters stop at many
                // different places, inside words and inside runs of blanks.
                if (completed)
                    while (!layout.CompleteSome(1 + static_cast<std::size_t>(random() % 90)))
                        ;
                // The walk also wraps whatever is left, so the count compared next is exact in
                // both runs.
                ASSERT_EQ(LineStarts(layout), expected)
                    << "round " << round << ", width " << width << (completed ? ", completed" : "");
                ASSERT_EQ(layout.TotalLines(), expected.size())
                    << "round " << round << ", width " << width << (completed ? ", completed" : "");
            }
        }
    }
}
