/*
 * Feeds X11PasteReceiver byte pieces through Add and takes the decoded text from Finish. One test
 * holds that the cuts between pieces do not show, by comparing with the one-shot decoders FromUtf8
 * and FromLatin1. The other holds the size limit, past which Add returns false, Refused turns true
 * and Finish gives an empty text.
 */
#include "X11TextCodec.h"
#include "selection/X11PasteReceiver.h"

#include <gtest/gtest.h>

using namespace vcl::platform::x11;

namespace {

// The text of the bytes when they arrive in pieces of the given size.
std::u32string InPieces(const std::string& bytes, std::size_t size, bool latin1)
{
    X11PasteReceiver r(latin1, bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += size)
        EXPECT_TRUE(r.Add(std::string_view(bytes).substr(i, size)));
    // An empty piece after the last one must change nothing.
    r.Add({});
    return r.Finish();
}

} // namespace

TEST(PasteReceiver, PiecesCutAnywhereMakeTheTextOfTheWhole)
{
    // Two- to four-byte sequences, CR LF, a lone CR, a bad byte and a sequence cut at the end.
    const std::string utf8 = "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d\r\nline \xf0\x9f\x98\x80\rnext\xff \xe2\x82";
    const std::u32string whole = FromUtf8(utf8);
    // Size 1 cuts inside every multi-byte sequence and between CR and LF; the last size gives the
    // whole in a single piece.
    for (std::size_t size = 1; size <= utf8.size(); ++size)
        EXPECT_EQ(InPieces(utf8, size, false), whole) << "UTF-8 in pieces of " << size;
    const std::string latin1 = "caf\xe9\r\n\xd7\r\rx\n";
    for (std::size_t size = 1; size <= latin1.size(); ++size)
        EXPECT_EQ(InPieces(latin1, size, true), FromLatin1(latin1)) << "Latin-1 in pieces of " << size;
}

TEST(PasteReceiver, ATextOverTheLimitIsRefusedAndDropped)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> pieces;
        bool refused;
    } cases[] = {
        {"exactly the limit, whole", {100}, false},
        {"exactly the limit, in pieces", {40, 40, 20}, false},
        {"a byte over, whole", {101}, true},
        {"a byte over, in the last piece", {50, 50, 1}, true},
    };
    for (const Case& c : cases) {
        X11PasteReceiver r(false, 0, 100);
        bool kept = true;
        // Add stands before the && so that it is still called for pieces that follow a refusal.
        for (std::size_t n : c.pieces)
            kept = r.Add(std::string(n, 'a')) && kept;
        EXPECT_EQ(kept, !c.refused) << c.name;
        EXPECT_EQ(r.Refused(), c.refused) << c.name;
        EXPECT_EQ(r.Finish().size(), c.refused ? 0u : 100u) << c.name;
    }
    X11PasteReceiver r(false, 0, 100);
    // The "b" would fit within 100 bytes by itself, so its refusal shows that the state lasts.
    r.Add(std::string(101, 'a'));
    EXPECT_FALSE(r.Add("b")) << "once refused, nothing more is taken";
}
