/*
 * Tests X11TextStore, the editor's text container, against plain strings that hold the same text.
 * A random run edits a store and a std::u32string alike and compares them after each edit; an
 * article of about a megabyte goes through X11EditBuffer to bound the storage and to try undo; a
 * table fixes the line ends. InCodePage is checked in all three: it holds while every character
 * fits Windows-1252.
 */
#include "X11TextCodec.h"
#include "edit/X11EditBuffer.h"
#include "edit/X11TextStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace vcl::platform::x11;

namespace {

// The store against the plain string it stands for: every character, the breaks found from
// every place, and the size.
void ExpectSame(const X11TextStore& store, const std::u32string& model, const std::string& what)
{
    ASSERT_EQ(store.Size(), model.size()) << what;
    ASSERT_EQ(store.ToUtf32(), model) << what;
    // Goes one past the last character, since a search may start at the end of the text. FindBreak
    // counts a break at i itself, FindBreakBefore only those below i: with a single break at 1,
    // the first gives 1 from 1 and the second gives npos.
    for (std::size_t i = 0; i <= model.size(); ++i) {
        if (i < model.size()) {
            ASSERT_EQ(store.At(i), model[i]) << what << ": character " << i;
        }
        std::size_t next = model.find(U'\n', i);
        ASSERT_EQ(store.FindBreak(i), next == std::u32string::npos ? X11TextStore::npos : next) << what << ": from " << i;
        // Nothing lies before 0, and there i - 1 would wrap round and make rfind search the whole
        // string.
        std::size_t before = i == 0 ? std::u32string::npos : model.rfind(U'\n', i - 1);
        ASSERT_EQ(store.FindBreakBefore(i), before == std::u32string::npos ? X11TextStore::npos : before)
            << what << ": before " << i;
    }
}

std::string Article(std::size_t bytes)
{
    std::string text;
    // Adds whole lines, so the text may run a little past the size asked for but does not end in
    // half a CR LF.
    while (text.size() < bytes)
        text += "A \x93quoted\x94 line of an article, padded with blanks to its width       \r\n";
    return text;
}

} // namespace

TEST(TextStore, EditsKeepEveryCharacterInEitherForm)
{
    // Pieces that fit the code page, and pieces beyond it: the basic plane and past it.
    const std::u32string pieces[] = {U"word ", U"\n", U"\u201Cq\u201D \u20AC", U"caf\u00E9", U"\u65E5\u672C",
                                     U"\U0001F600", U"a\U0001F331b\n", U""};
    // The fixed seed makes every run take the same steps, so a failing round and step can be
    // reached again.
    std::mt19937 random(2024);
    for (int round = 0; round < 20; ++round) {
        std::u32string model;
        X11TextStore store;
        bool fits = true;
        for (int step = 0; step < 60; ++step) {
            const std::u32string& piece = pieces[random() % 8];
            const bool beyond = piece.find_first_of(U"\u65E5\U0001F600\U0001F331") != std::u32string::npos;
            // Until something beyond the code page comes, only pieces that fit.
            if (beyond && round % 2 == 0 && step < 30)
                continue;
            std::size_t pos = random() % (model.size() + 1);
            // About three steps in four only insert; the others remove up to 5 characters, cut
            // down to what is left after pos.
            std::size_t n = random() % 4 == 0 ? std::min<std::size_t>(random() % 6, model.size() - pos) : 0;
            model.replace(pos, n, piece);
            store.Replace(pos, n, X11TextStore(piece));
            // Worked out afresh from the whole model, because removing the last character beyond
            // the code page must make InCodePage true again.
            fits = model.find_first_of(U"\u65E5\u672C\U0001F600\U0001F331") == std::u32string::npos;
            ASSERT_EQ(store.InCodePage(), fits) << "round " << round << ", step " << step;
            ExpectSame(store, model, "round " + std::to_string(round) + ", step " + std::to_string(step));
            std::size_t a = random() % (model.size() + 1), b = random() % (model.size() + 1);
            if (a > b)
                std::swap(a, b);
            ASSERT_EQ(store.Slice(a, b - a).ToUtf32(), model.substr(a, b - a)) << "a slice";
        }
    }
}

TEST(TextStore, AnArticleTakesAByteACharacterAndACharacterBeyondTheCodePageAFewMore)
{
    const std::string article = Article(1 << 20);
    X11EditBuffer buffer;
    buffer.SetText(X11TextStore::FromWindowsText(article));
    const std::size_t characters = buffer.Size();
    EXPECT_TRUE(buffer.Text().InCodePage());
    EXPECT_LE(buffer.Text().StorageBytes(), characters + characters / 50) << "one byte a character";
    buffer.MoveCaret(characters / 3, false);
    buffer.ReplaceSelection(U"typed", X11EditBuffer::EditKind::Typing);
    EXPECT_LE(buffer.Text().StorageBytes(), characters + characters / 5) << "typing leaves some room, not twice";
    // Takes the typed text out again, so that the places and bounds below count from the original
    // characters.
    buffer.Undo();

    buffer.MoveCaret(characters / 2, false);
    buffer.ReplaceSelection(U"\u65E5", X11EditBuffer::EditKind::Typing);
    EXPECT_FALSE(buffer.Text().InCodePage());
    EXPECT_LE(buffer.Text().StorageBytes(), characters + characters / 5) << "the rest stays a byte a character";
    EXPECT_EQ(buffer.Text().At(characters / 2), U'\u65E5');

    // The character that stood at the middle has moved up by the one inserted.
    EXPECT_EQ(buffer.Text().At(characters / 2 + 1), X11TextStore::FromWindowsText(article).At(characters / 2));
    // All of it selected and deleted: what undo keeps is as compact as the text was.
    buffer.Select(0, buffer.Size());
    buffer.DeleteBackward();
    EXPECT_EQ(buffer.Size(), 0u);
    // Brings back the deleted text but leaves the insertion before it in place, hence the one
    // character more.
    buffer.Undo();
    EXPECT_EQ(buffer.Size(), characters + 1);
    std::u32string expected = X11TextStore::FromWindowsText(article).ToUtf32();
    expected.insert(characters / 2, U"\u65E5");
    EXPECT_EQ(buffer.Text().ToUtf32(), expected) << "the whole text back";
}

TEST(TextStore, ProgramTextLineEnds)
{
    const struct {
        const char* name;
        std::string in;
        std::u32string kept;
        std::string out;
    } cases[] = {
        {"CR LF", "a\r\nb", U"a\nb", "a\r\nb"},
        {"a lone CR and a lone LF", "a\rb\nc", U"a\nb\nc", "a\r\nb\r\nc"},
        {"CR CR LF is two breaks", "a\r\r\nb", U"a\n\nb", "a\r\n\r\nb"},
        {"a CR at the end", "a\r", U"a\n", "a\r\n"},
        {"empty", "", U"", ""},
    };
    // A CR directly before an LF makes one break with it, and any other CR makes a break of its
    // own. On the way out each break is CR LF, so text with a lone CR or LF does not come back
    // byte for byte.
    for (const auto& c : cases) {
        X11TextStore store = X11TextStore::FromWindowsText(c.in);
        EXPECT_EQ(store.ToUtf32(), c.kept) << c.name;
        EXPECT_EQ(store.ToWindowsText(), c.out) << c.name;
        EXPECT_TRUE(store.InCodePage()) << c.name;
    }
}
