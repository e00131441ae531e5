/*
 * Tests a text layout that wraps lazily: it measures the lines a screen asks for, estimates the
 * total, and firms that up in bounded slices through CompleteSome. Helpers build repeatable texts,
 * set a layout up and walk it as a paint would; expected lines come from running the wrap rule
 * over each paragraph separately. The cases scroll, edit, resize or type around the completion,
 * then compare with that rule or with a new layout completed in one go. MeasuredCharacters is a
 * running total, so the cost of a step is the difference before and after it.
 */
#include "TextMarks.h"
#include "edit/X11TextLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace vcl::platform::x11;
using namespace vcl::platform::x11::test;

namespace {

// An article-like text: paragraphs of 1 to 80 words of 1 to 9 letters, some with an empty line
// after them; the same for the same seed.
std::u32string Article(std::size_t characters, unsigned seed, bool emptyLines = true)
{
    std::mt19937 random(seed);
    std::u32string text;
    // Whole paragraphs are added, so the text can run past the size asked for by up to 800
    // characters: 80 words of nine letters and a separator.
    while (text.size() < characters) {
        const int words = 1 + static_cast<int>(random() % 80);
        for (int w = 0; w < words; ++w) {
            text.append(1 + random() % 9, static_cast<char32_t>(U'a' + random() % 26));
            // The last word gets the break in place of a blank, so the text ends in a break and
            // its last paragraph is empty.
            text += w + 1 < words ? U" " : U"\n";
        }
        if (emptyLines && random() % 2 == 0)
            text += U'\n';
    }
    return text;
}

std::u32string OneParagraph(std::size_t characters)
{
    std::u32string text = Article(characters, 5, false);
    // One blank for each break keeps the length, and as the article has no empty lines, two blanks
    // never meet.
    for (char32_t& c : text)
        if (c == U'\n')
            c = U' ';
    return text;
}

// What the rule gives for the whole text, paragraph by paragraph, independent of the layout.
std::vector<std::u32string> RuleLines(const std::u32string& text, int width)
{
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    for (;;) {
        // After the last break find gives npos; min turns that into the end of the text, which
        // also ends the loop below.
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string para = text.substr(start, end - start);
        // Starts are relative to the paragraph, and an empty paragraph still has one, so U"a\n"
        // gives two lines: "a" and an empty one.
        const std::vector<std::uint32_t> starts = X11TextLayout::WrapParagraph(para, width, TenPixels);
        for (std::size_t i = 0; i < starts.size(); ++i)
            lines.push_back(para.substr(starts[i], (i + 1 < starts.size() ? starts[i + 1] : para.size()) - starts[i]));
        if (end == text.size())
            return lines;
        start = end + 1;
    }
}

// Walks from the default LinePos, the first line, until Next reports that there is no further one.
// It suits a partial layout too, as each line is found when asked for.
std::vector<std::u32string> AllLines(X11TextLayout& layout, const X11TextStore& text)
{
    std::vector<std::u32string> lines;
    LinePos lp;
    do {
        TextLine line = layout.Line(lp);
        lines.push_back(text.Substr(line.start, line.end - line.start));
    } while (layout.Next(lp));
    return lines;
}

// Metrics, width and height go in before the text, so its first lines are already found with them.
// The layout gets the text's address and sees later edits through it, so the store has to outlive
// the layout.
void Prepare(X11TextLayout& layout, const X11TextStore& text, int widthChars, std::size_t visible)
{
    layout.SetMetrics(TenPixels);
    layout.SetWidth(widthChars * 10);
    layout.SetVisibleLines(visible);
    layout.SetText(&text);
}

// The lines a screen shows from the top, as a paint finds them.
void DrawScreen(X11TextLayout& layout)
{
    LinePos lp = layout.Top();
    // The <= asks for one line more than is visible, 41 for 40, which is why the cost limits in
    // the tests allow visible + 2 lines.
    for (std::size_t row = 0; row <= layout.VisibleLines(); ++row) {
        // The result is dropped; the call matters because it makes the layout find this line.
        layout.Line(lp);
        if (!layout.Next(lp))
            break;
    }
}

} // namespace

TEST(LayoutCompletion, TheFirstScreenCostsItsLinesAndTheEstimateFirmsUpToTheExactCount)
{
    struct Case {
        const char* name;
        std::u32string text;
        int widthChars;
        double tolerance; // of the first estimate, against the exact count
    };
    const Case cases[] = {
        {"paragraphs with empty lines between", Article(400000, 1), 60, 0.25},
        {"paragraphs without", Article(400000, 2, false), 45, 0.25},
        {"one paragraph of 400 kB", OneParagraph(400000), 50, 0.15},
        {"ending in a line break", Article(100000, 3) + U"\n", 30, 0.25},
    };
    const std::size_t visible = 40;
    for (const Case& c : cases) {
        X11TextStore text(c.text);
        X11TextLayout layout;
        Prepare(layout, text, c.widthChars, visible);
        DrawScreen(layout);
        const std::size_t exact = RuleLines(c.text, c.widthChars * 10).size();
        EXPECT_FALSE(layout.Completed()) << c.name;
        // For the 60 column text this allows 42 * 60 = 2520 characters out of some 400,000.
        EXPECT_LE(layout.MeasuredCharacters(), (visible + 2) * static_cast<std::size_t>(c.widthChars))
            << c.name << ": the first screen measures its own lines";
        EXPECT_LE(layout.CutParagraphs(), visible + 2) << c.name << ": and cuts its own paragraphs";
        // Read before a slice has run, so this is still the estimate.
        const double first = static_cast<double>(layout.TotalLines());
        // A ratio lets one tolerance serve texts of different length: 0.25 accepts an estimate
        // between three and five quarters of the exact count.
        EXPECT_NEAR(first / static_cast<double>(exact), 1.0, c.tolerance)
            << c.name << ": estimate " << first << ", exact " << exact;

        const TextLine top = layout.Line(layout.Top());
        const std::size_t budget = 3000;
        int slices = 0;
        // The counter also goes up for the slice that finishes. The shortest text, 100,000
        // characters, takes over 30 slices of 3000, well above the 10 asked for below.
        for (bool done = false; !done; ++slices) {
            const std::size_t before = layout.MeasuredCharacters();
            done = layout.CompleteSome(budget);
            // A slice may pass its budget by two lines' worth: 3000 + 120 characters at 60
            // columns.
            ASSERT_LE(layout.MeasuredCharacters() - before, budget + static_cast<std::size_t>(c.widthChars) * 2)
                << c.name << ": slice " << slices << " is bounded";
            // Checked after each slice, since a top that jumps and later comes back would go
            // unnoticed at the end.
            ASSERT_EQ(layout.Line(layout.Top()).start, top.start) << c.name << ": the top line stays, slice " << slices;
        }
        EXPECT_GT(slices, 10) << c.name << ": done in slices";
        EXPECT_TRUE(layout.Completed()) << c.name;
        EXPECT_EQ(layout.TotalLines(), exact) << c.name << ": complete, the count is exact";
        EXPECT_EQ(layout.TopIndex(), 0u) << c.name;
        EXPECT_TRUE(layout.CompleteSome(budget)) << c.name << ": nothing more to do";
        EXPECT_EQ(AllLines(layout, text), RuleLines(c.text, c.widthChars * 10)) << c.name << ": the same lines";
    }
}

TEST(LayoutCompletion, ShortTextsAreCompleteAtOnce)
{
    const struct {
        const char* name;
        std::u32string text;
    } cases[] = {
        {"empty", U""},
        {"a line break", U"\n"},
        {"fewer lines than the screen", U"aaa bbb ccc\n\nddd eee"},
    };
    for (const auto& c : cases) {
        X11TextStore text(c.text);
        X11TextLayout layout;
        // Prepare is the only step before the checks: no screen is drawn and no slice asked for.
        // At 5 columns the last text has six lines, "aaa ", "bbb ", "ccc", an empty one, "ddd "
        // and "eee", fewer than the 10 visible.
        Prepare(layout, text, 5, 10);
        EXPECT_TRUE(layout.Completed()) << c.name;
        EXPECT_EQ(layout.TotalLines(), RuleLines(c.text, 50).size()) << c.name;
    }
}

TEST(LayoutCompletion, TheTopLineShownStaysAsTheCountsBecomeExact)
{
    const std::u32string article = Article(300000, 7);
    X11TextStore text(article);
    X11TextLayout layout;
    Prepare(layout, text, 40, 30);
    // Half of an estimate lands only roughly in the middle, hence the loose bounds of a quarter
    // and three quarters below.
    layout.ScrollToIndex(layout.TotalLines() / 2);
    DrawScreen(layout);
    EXPECT_FALSE(layout.Completed());
    // Kept as a text position, which stays comparable while line indexes shift with the corrected
    // counts.
    const std::size_t top = layout.Line(layout.Top()).start;
    EXPECT_GT(top, article.size() / 4) << "the middle of the estimate is about the middle of the text";
    EXPECT_LT(top, article.size() * 3 / 4);
    // The body is skipped for the slice that finishes, so the check after the loop covers that
    // one.
    while (!layout.CompleteSome(5000))
        ASSERT_EQ(layout.Line(layout.Top()).start, top);
    EXPECT_EQ(layout.Line(layout.Top()).start, top);

    X11TextLayout fresh;
    Prepare(fresh, text, 40, 30);
    fresh.CompleteAll();
    // A layout completed before it is scrolled gives the index this line has in exact counts; the
    // one that began with estimates must arrive at the same.
    fresh.SetTop(fresh.LineOf(top));
    EXPECT_EQ(layout.TopIndex(), fresh.TopIndex()) << "its index in the exact count";
    EXPECT_EQ(layout.TotalLines(), fresh.TotalLines());
}

TEST(LayoutCompletion, WhatNeedsTheEndCompletesTheLayout)
{
    const std::u32string article = Article(200000, 11);
    const std::size_t exact = RuleLines(article, 400).size();
    const std::size_t visible = 20;
    using Action = void (*)(X11TextEditor&);
    const struct {
        const char* name;
        // A plain function pointer will do because the lambdas capture nothing; each works on the
        // editor made for its case.
        Action action;
        bool completes;
    } cases[] = {
        {"ctrl+end", [](X11TextEditor& e) { e.Execute({EditCommand::TextEnd, false}, false); }, true},
        {"shift+ctrl+end", [](X11TextEditor& e) { e.Execute({EditCommand::TextEnd, true}, false); }, true},
        {"page down on the last pages",
         [](X11TextEditor& e) {
             // 1500 characters at 40 columns make about forty lines, so three pages of 20 lines
             // run into the end of the text.
             e.Buffer().MoveCaret(e.Buffer().Size() - 1500, false);
             // The caret was moved through the buffer, so the layout is scrolled to it separately.
             e.Layout().EnsureVisible(e.Layout().LineOf(e.Buffer().Caret()));
             for (int i = 0; i < 3; ++i)
                 e.Execute({EditCommand::PageDown, false}, false);
         },
         true},
        {"the thumb at the end of the range",
         [](X11TextEditor& e) { e.Layout().ScrollToIndex(e.Layout().TotalLines()); }, true},
        {"page down in the middle",
         [](X11TextEditor& e) {
             e.Layout().ScrollToIndex(e.Layout().TotalLines() / 2);
             e.Execute({EditCommand::PageDown, false}, false);
         },
         false},
        {"ctrl+home", [](X11TextEditor& e) { e.Execute({EditCommand::TextStart, false}, false); }, false},
    };
    for (const auto& c : cases) {
        X11TextEditor e;
        e.SetMetrics(TenPixels);
        e.SetSize(400, visible);
        e.SetText(article);
        // A case proves something only if its action starts from a partial layout.
        ASSERT_FALSE(e.Layout().Completed()) << c.name;
        c.action(e);
        X11TextLayout& l = e.Layout();
        EXPECT_EQ(l.Completed(), c.completes) << c.name;
        if (!c.completes) {
            // A tenth is about 20,000 characters, while a screen of 20 lines at 40 columns needs
            // only some 800.
            EXPECT_LT(l.MeasuredCharacters(), article.size() / 10) << c.name << ": only what it showed";
            continue;
        }
        EXPECT_EQ(l.TotalLines(), exact) << c.name << ": the exact range";
        EXPECT_EQ(l.Top(), l.MaxTop()) << c.name << ": the last page";
        // The article has far more than 20 lines, so this unsigned subtraction doesn't wrap
        // around.
        EXPECT_EQ(l.TopIndex(), exact - visible) << c.name << ": the thumb at the end";
    }
}

TEST(LayoutCompletion, EditsInAPartialLayoutKeepItAsIfMadeAfresh)
{
    // Edits before, across and after the part cut into paragraphs, between slices of the
    // completion; each time a copy is completed and compared with a layout made afresh.
    std::mt19937 random(4242);
    const std::u32string pieces[] = {U"word ", U"\n", U"longerword", U"  ", U"x", U"\n\n", U"a b c d e f "};
    X11EditBuffer buffer;
    buffer.SetText(Article(30000, 9));
    X11TextLayout layout;
    Prepare(layout, buffer.Text(), 30, 8);
    DrawScreen(layout);
    // Without this the loop could pass on complete layouts alone and never meet the situation it
    // is about.
    bool sawPartial = false;
    for (int step = 0; step < 300; ++step) {
        const std::size_t size = buffer.Size();
        std::size_t a = 0, b = 0;
        switch (random() % 4) {
        case 0: a = b = random() % (size + 1); break;                                  // anywhere
        case 1: a = b = random() % std::min<std::size_t>(size + 1, 600); break; // near the top
        case 2: // a range
            a = random() % (size + 1);
            b = std::min(size, a + random() % 3000);
            break;
        default: // a long one
            // a is at most size / 2 and b at least size - size / 2, so they stay in order: with
            // size 9, a is 0 to 4 and b is 5 to 9. The + 1 keeps the modulus above zero for an
            // empty buffer.
            a = random() % (size / 2 + 1);
            b = size - random() % (size / 2 + 1);
            break;
        }
        buffer.Select(a, b);
        // Read before the edit, because an edit can itself make a complete layout incomplete.
        sawPartial = sawPartial || !layout.Completed();
        TextChange change = random() % 4 == 0 ? buffer.DeleteBackward()
                                              : buffer.ReplaceSelection(pieces[random() % 7], X11EditBuffer::EditKind::Typing);
        // The layout must hear of each change before it is read again, since its paragraphs and
        // line starts still describe the text before the edit.
        layout.Edited(change);
        if (random() % 3 == 0)
            layout.CompleteSome(random() % 4000);
        if (random() % 5 == 0)
            layout.ScrollToIndex(random() % (layout.TotalLines() + 1));
        DrawScreen(layout);

        // The copy takes the full completion, so the layout under test stays as partial as the
        // random steps left it.
        X11TextLayout probe = layout;
        probe.CompleteAll();
        X11TextLayout fresh;
        Prepare(fresh, buffer.Text(), 30, 8);
        fresh.CompleteAll();
        // Compared only once both are complete; until then the counts could differ as mere
        // estimates.
        ASSERT_EQ(AllLines(probe, buffer.Text()), AllLines(fresh, buffer.Text())) << "after edit " << step;
        ASSERT_EQ(probe.TotalLines(), fresh.TotalLines()) << "after edit " << step;
        ASSERT_EQ(probe.LineOf(buffer.Caret()), fresh.LineOf(buffer.Caret())) << "after edit " << step;
        if (step % 50 == 49) {
            // Now and then the whole text is typed over: it is cut and wrapped again lazily.
            buffer.SetText(Article(30000, static_cast<unsigned>(step)));
            // No TextChange describes a replaced text, so it is set again although the address is
            // the same. The new 30,000 characters also make up for the long selections, which take
            // out about half the text on average.
            layout.SetText(&buffer.Text());
            DrawScreen(layout);
        }
    }
    EXPECT_TRUE(sawPartial) << "the edits met a partial layout";
}

TEST(LayoutCompletion, TypingIntoAPartialLayout)
{
    const std::u32string article = Article(200000, 13);
    X11TextEditor e;
    e.SetMetrics(TenPixels);
    e.SetSize(400, 20);
    e.SetText(article);
    // Down leads to row 1, and the line break after the typed word carries the caret to row 2,
    // counting from 0.
    e.Execute({EditCommand::Down, false}, false);
    e.Type(U"typed ");
    e.Execute({EditCommand::NewLine, false}, false);
    e.Type(U"more");
    EXPECT_FALSE(e.Layout().Completed()) << "typing lays out only around the caret";
    EXPECT_LT(e.Layout().MeasuredCharacters(), article.size() / 10);
    EXPECT_EQ(e.CaretRow(), 2) << "the caret on the line after the new break";
    e.Layout().CompleteAll();
    EXPECT_EQ(e.Layout().TotalLines(), RuleLines(e.Buffer().Text().ToUtf32(), 400).size());
    // A paragraph here has at most 80 words of ten characters plus what was typed, a little over
    // 800, so a budget of 1000 finishes it in one slice.
    e.Type(U" and more");
    EXPECT_FALSE(e.Layout().Completed()) << "an edit of a complete layout leaves its paragraph to wrap again";
    EXPECT_TRUE(e.Layout().CompleteSome(1000)) << "which one slice does";
    EXPECT_EQ(e.Layout().TotalLines(), RuleLines(e.Buffer().Text().ToUtf32(), 400).size());
}

TEST(LayoutCompletion, AResizeLaysOutTheScreenAndStartsTheCompletionOver)
{
    const std::u32string article = Article(300000, 17);
    const struct {
        const char* name;
        bool completeFirst;
        int widthChars;
        std::size_t visible;
        // True where the width differs from the 40 columns set first: a new width voids the breaks
        // found so far, a new height does not.
        bool restarts;
    } cases[] = {
        {"narrower, partial", false, 25, 30, true},
        {"wider, complete", true, 70, 30, true},
        {"taller, complete", true, 40, 60, false},
        {"shorter, partial", false, 40, 10, false},
    };
    for (const auto& c : cases) {
        X11TextStore text(article);
        X11TextLayout layout;
        Prepare(layout, text, 40, 30);
        // Away from the start, as keeping paragraph 0 on top would prove little.
        layout.ScrollToIndex(layout.TotalLines() / 3);
        DrawScreen(layout);
        if (c.completeFirst)
            layout.CompleteAll();
        else
            layout.CompleteSome(20000);
        // The paragraph is compared and not the line in it, because a new width moves the breaks
        // and renumbers those lines.
        const std::size_t topPara = layout.Top().para;
        const std::size_t measured = layout.MeasuredCharacters();
        layout.SetWidth(c.widthChars * 10);
        layout.SetVisibleLines(c.visible);
        DrawScreen(layout);
        EXPECT_EQ(layout.Top().para, topPara) << c.name << ": the top paragraph stays";
        if (c.restarts) {
            EXPECT_FALSE(layout.Completed()) << c.name;
            // The narrower case allows 32 * 25 = 800 characters, though far more had been wrapped
            // at the old width.
            EXPECT_LE(layout.MeasuredCharacters() - measured, (c.visible + 2) * static_cast<std::size_t>(c.widthChars))
                << c.name << ": only the screen is laid out again";
        } else {
            EXPECT_EQ(layout.Completed(), c.completeFirst) << c.name << ": the same width keeps what was done";
        }
        // Finished in slices, so that the restarted completion itself has to reach the exact
        // count.
        while (!layout.CompleteSome(4000)) {
        }
        EXPECT_EQ(layout.TotalLines(), RuleLines(article, c.widthChars * 10).size()) << c.name;
        EXPECT_EQ(layout.Top().para, topPara) << c.name;
    }
}

TEST(LayoutCompletion, AHugeParagraphIsCompletedFromTheLinesAScreenFoundInIt)
{
    // Shown from its middle and edited there: the completion goes on from the lines known.
    X11EditBuffer buffer;
    buffer.SetText(OneParagraph(400000));
    X11TextLayout layout;
    Prepare(layout, buffer.Text(), 40, 20);
    // A line's start depends on the breaks before it in its paragraph, so getting to the middle
    // means wrapping the first half, about 200,000 characters.
    layout.ScrollToIndex(layout.TotalLines() / 2);
    // Three characters into the top line, where the breaks before the edit are already known.
    buffer.MoveCaret(layout.Line(layout.Top()).start + 3, false);
    layout.Edited(buffer.ReplaceSelection(U"typed words ", X11EditBuffer::EditKind::Typing));
    DrawScreen(layout);
    const std::size_t measured = layout.MeasuredCharacters();
    EXPECT_GT(measured, buffer.Size() * 4 / 10) << "the lines before the middle were found";
    // The budget is larger than the text, so one call must finish. Starting over would measure
    // some 400,000 characters; the check below allows 60 percent of that.
    EXPECT_TRUE(layout.CompleteSome(1000000));
    EXPECT_LT(layout.MeasuredCharacters() - measured, buffer.Size() * 6 / 10) << "the rest, not the whole paragraph";
    EXPECT_EQ(layout.TotalLines(), RuleLines(buffer.Text().ToUtf32(), 400).size());
}
