#include "selection/X11IncrTransfer.h"

#include <gtest/gtest.h>

using namespace vcl::platform::x11;

TEST(IncrTransfer, OnlyAnswersOverTheRequestLimitGoInPieces)
{
    const std::size_t limit = 262140; // 65535 four-byte units, the core protocol's maximum
    EXPECT_FALSE(X11IncrTransfer::Needed(0, limit));
    EXPECT_FALSE(X11IncrTransfer::Needed(100000, limit));
    EXPECT_TRUE(X11IncrTransfer::Needed(limit, limit));
    EXPECT_TRUE(X11IncrTransfer::Needed(1 << 20, limit));
    EXPECT_LT(X11IncrTransfer::ChunkFor(limit), limit);
}

TEST(IncrTransfer, PiecesMakeTheWholeAndAnEmptyOneEndsIt)
{
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536}, std::size_t{1000003}}) {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>('a' + i % 26);
        X11IncrTransfer t(1, 2, 3, data, 65536);
        std::string joined;
        int pieces = 0;
        for (;;) {
            ASSERT_FALSE(t.Done()) << size << " bytes: done before the empty piece";
            std::string_view piece = t.NextChunk();
            ASSERT_LE(piece.size(), 65536u) << size << " bytes";
            if (piece.empty())
                break;
            joined += piece;
            ++pieces;
        }
        EXPECT_TRUE(t.Done()) << size << " bytes";
        EXPECT_EQ(joined, data) << size << " bytes";
        EXPECT_EQ(pieces, static_cast<int>((size + 65535) / 65536)) << size << " bytes";
    }
}
