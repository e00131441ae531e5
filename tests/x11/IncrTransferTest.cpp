/*
 * Checks the sending of large selection answers in pieces, as the INCR protocol of X11 asks for.
 * X11IncrTransfer cuts one answer into pieces and ends with an empty one; X11IncrSender holds the
 * transfers under way, found by requestor and property, and drops those whose requestor is gone or
 * silent. Time is passed in by the tests, so idle limits are reached without waiting. The bytes
 * are held through shared pointers, whose use count shows whether transfers share or release them.
 */
#include "selection/X11IncrSender.h"
#include "selection/X11IncrTransfer.h"

#include <gtest/gtest.h>

using namespace vcl::platform::x11;

// An answer exactly as long as the limit must already go in pieces, because the request that
// carries it has a header that counts towards the limit too. A piece has to stay below the limit
// for the same reason.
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
    // The sizes sit around the piece length of 65536: nothing, one byte, one short of a piece,
    // exactly a piece, and many pieces with a remainder.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536}, std::size_t{1000003}}) {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>('a' + i % 26);
        X11IncrTransfer t(1, 2, 3, std::make_shared<const std::string>(data), 65536);
        std::string joined;
        int pieces = 0;
        for (;;) {
            // The receiver learns of the end from the empty piece, so a transfer may not count as
            // done once its last byte is out.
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
        // Rounds up: 65536 bytes make 1 piece, 1000003 make 16, and 0 make none, as the first
        // piece is then the empty one.
        EXPECT_EQ(pieces, static_cast<int>((size + 65535) / 65536)) << size << " bytes";
    }
}

namespace {

using Clock = X11IncrSender::Clock;
using std::chrono::milliseconds;

// Pieces of 1000 bytes make even small data take several rounds: 5000 bytes are five pieces and
// the empty one.
X11IncrTransfer To(unsigned long requestor, unsigned long property, const std::shared_ptr<const std::string>& data)
{
    return X11IncrTransfer(requestor, property, 31, data, 1000);
}

// Takes pieces of the transfer to requestor/property until it is done, asking at `now`.
std::string Drain(X11IncrSender& sender, unsigned long requestor, unsigned long property, Clock::time_point now)
{
    std::string got;
    // The bound turns a transfer that never ends into a failed comparison instead of a test that
    // hangs. The markers added to the result on the error paths serve the same end.
    for (int guard = 0; guard < 100000; ++guard) {
        X11IncrTransfer* t = sender.PieceAsked(requestor, property, now);
        if (!t)
            return got + "<no transfer>";
        std::string_view piece = t->NextChunk();
        got += piece;
        // Finish takes the transfer out of the sender, so t and piece must not be used after it;
        // the bytes are already copied into got.
        if (t->Done()) {
            sender.Finish(requestor, property);
            return got;
        }
    }
    return got + "<endless>";
}

} // namespace

TEST(IncrSender, ServesAnyNumberOfRequestorsAtOnceFromOneCopy)
{
    auto data = std::make_shared<const std::string>(102000, 'x');
    for (unsigned long k : {1ul, 5ul, 50ul, 500ul}) {
        X11IncrSender sender;
        Clock::time_point t0{};
        for (unsigned long w = 1; w <= k; ++w)
            sender.Start(To(w, 7, data), t0);
        EXPECT_EQ(sender.Count(), k) << k << " requestors";
        // One reference is held here and one by each transfer, so 5 requestors give 6. Had the
        // transfers copied the bytes, the count would stay at 1.
        EXPECT_EQ(data.use_count(), static_cast<long>(k) + 1) << k << " requestors: the bytes are shared";
        // The oldest reads last: nobody is pushed out by the ones after.
        for (unsigned long w = k; w >= 1; --w)
            EXPECT_EQ(Drain(sender, w, 7, t0 + milliseconds(10)), *data) << k << " requestors, requestor " << w;
        EXPECT_EQ(sender.Count(), 0u) << k << " requestors";
    }
}

TEST(IncrSender, ANewRequestForTheSamePropertyReplacesTheOldOne)
{
    X11IncrSender sender;
    Clock::time_point t0{};
    sender.Start(To(1, 7, std::make_shared<const std::string>("old")), t0);
    sender.Start(To(1, 8, std::make_shared<const std::string>("other")), t0);
    sender.Start(To(1, 7, std::make_shared<const std::string>("new")), t0);
    // Requestor and property together name a transfer: the second start for 1 and 7 takes the
    // place of the first, while 1 and 8 is left alone.
    EXPECT_EQ(sender.Count(), 2u);
    EXPECT_EQ(Drain(sender, 1, 7, t0), "new");
    EXPECT_EQ(Drain(sender, 1, 8, t0), "other");
}

TEST(IncrSender, ARequestorThatIsGoneIsDroppedAtOnceAndOnlyIt)
{
    X11IncrSender sender;
    Clock::time_point t0{};
    auto data = std::make_shared<const std::string>(5000, 'y');
    sender.Start(To(1, 7, data), t0);
    sender.Start(To(1, 9, data), t0); // a second property of the same requestor (MULTIPLE)
    sender.Start(To(2, 7, data), t0);
    // One notice ends both transfers of window 1, whatever their property. The result tells
    // whether there was anything to drop.
    EXPECT_TRUE(sender.RequestorGone(1));
    EXPECT_FALSE(sender.Serves(1));
    EXPECT_EQ(sender.PieceAsked(1, 7, t0), nullptr);
    EXPECT_FALSE(sender.RequestorGone(1)) << "a second notice finds nothing";
    EXPECT_FALSE(sender.RequestorGone(3)) << "a window never served";
    EXPECT_EQ(Drain(sender, 2, 7, t0), *data);
    EXPECT_EQ(data.use_count(), 1) << "nothing holds the bytes any more";
}

TEST(IncrSender, ARequestorSilentForTheIdleLimitIsDroppedAndOneThatAsksIsKept)
{
    const milliseconds limit = X11IncrSender::kIdleLimit;
    struct Case {
        const char* name;
        milliseconds silentFor; // since the last piece asked for
        bool dropped;
    } cases[] = {
        {"just asked", milliseconds(0), false},
        {"a moment short of the limit", limit - milliseconds(1), false},
        {"at the limit", limit, true},
        {"long past it", limit * 10, true},
    };
    for (const Case& c : cases) {
        X11IncrSender sender;
        Clock::time_point t0{};
        auto data = std::make_shared<const std::string>(5000, 'z');
        sender.Start(To(1, 7, data), t0);
        sender.Start(To(2, 7, data), t0);
        // Requestor 1 takes a piece late; requestor 2 keeps asking all the while.
        Clock::time_point asked = t0 + limit / 2;
        // Asking for a piece restarts the idle time, so requestor 1 is due at limit / 2 + limit
        // after t0 and not at limit.
        ASSERT_NE(sender.PieceAsked(1, 7, asked), nullptr) << c.name;
        Clock::time_point now = asked + c.silentFor;
        // Requestor 2 asks at the very moment of the check, so its own limit is never the earlier
        // one and NextExpiry must give that of requestor 1.
        ASSERT_NE(sender.PieceAsked(2, 7, now), nullptr) << c.name;
        ASSERT_EQ(sender.NextExpiry(), asked + limit) << c.name << ": the next check is the silent one's limit";
        std::vector<unsigned long> silent = sender.Expire(now);
        EXPECT_EQ(silent, c.dropped ? std::vector<unsigned long>{1} : std::vector<unsigned long>{}) << c.name;
        EXPECT_EQ(sender.Serves(1), !c.dropped) << c.name;
        EXPECT_TRUE(sender.Serves(2)) << c.name << ": the one that asks stays";
    }
}

TEST(IncrSender, ExpiryNamesOnlyRequestorsLeftWithNoTransfer)
{
    X11IncrSender sender;
    Clock::time_point t0{};
    auto data = std::make_shared<const std::string>(5000, 'w');
    sender.Start(To(1, 7, data), t0);
    sender.Start(To(1, 8, data), t0 + X11IncrSender::kIdleLimit); // started later: not silent yet
    sender.Start(To(2, 7, data), t0);
    sender.Start(To(2, 8, data), t0);
    // At this moment the first transfer of requestor 1 has reached the limit, but its second has
    // just begun, so 1 is still served and is not named. Requestor 2 loses both of its transfers
    // and is named once.
    EXPECT_EQ(sender.Expire(t0 + X11IncrSender::kIdleLimit), std::vector<unsigned long>{2});
    EXPECT_TRUE(sender.Serves(1));
    EXPECT_EQ(sender.Count(), 1u);
    EXPECT_FALSE(X11IncrSender().NextExpiry().has_value()) << "nothing runs: no timer";
}
