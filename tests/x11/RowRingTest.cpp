#include "X11RowRing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::platform::x11;

namespace {

using Piece = X11RowRing::Piece;

// The row of pixmap (its rows as labels) that keeps window row y at column x, from the pieces
// of that one pixel; null if it lies outside.
std::string* KeptAt(std::vector<std::string>& pixmap, const X11RowRing& ring, int x, int y)
{
    X11RowRing::PieceList pieces = ring.Pieces(TRect{x, y, x + 1, y + 1});
    EXPECT_EQ(pieces.count, 1) << "row " << y;
    const int kept = pieces.count == 0 ? -1 : y + pieces.at[0].shift;
    return kept >= 0 && kept < static_cast<int>(pixmap.size()) ? &pixmap[static_cast<std::size_t>(kept)] : nullptr;
}

} // namespace

TEST(RowRing, ScrollsTurnTheOffsetRoundTheHeight)
{
    struct Case {
        const char* name;
        std::vector<int> scrolls;
        int offset;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"up by three rows of 16", {-48}, 48},
        {"down by three rows of 16", {48}, 52},
        {"up and back down", {-48, 48}, 0},
        {"up past the height", {-48, -48, -48}, 44},
        {"a whole turn up", {-50, -50}, 0},
        {"down past the height", {60, 60}, 80},
    };
    for (const Case& c : cases) {
        X11RowRing ring;
        ring.Reset(TRect{4, 10, 204, 110});
        for (int dy : c.scrolls)
            ring.Scrolled(dy);
        EXPECT_EQ(ring.Offset(), c.offset) << c.name;
        EXPECT_EQ(ring.Rotated(), c.offset != 0) << c.name;
    }
}

TEST(RowRing, PiecesCoverTheRectangleOnceWithTheShiftOfEachPart)
{
    // The area: columns 4 to 204, rows 10 to 110, turned 30 rows: window rows 10..80 are kept
    // 30 rows lower, rows 80..110 70 rows higher.
    struct Case {
        const char* name;
        TRect r;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"outside the area", {300, 0, 400, 50}, {{{300, 0, 400, 50}, 0}}},
        {"in the upper half", {20, 20, 60, 40}, {{{20, 20, 60, 40}, 30}}},
        {"in the lower half", {20, 90, 60, 100}, {{{20, 90, 60, 100}, -70}}},
        {"across the wrap", {20, 70, 60, 90}, {{{20, 70, 60, 80}, 30}, {{20, 80, 60, 90}, -70}}},
        {"the whole area", {4, 10, 204, 110}, {{{4, 10, 204, 80}, 30}, {{4, 80, 204, 110}, -70}}},
        {"the form around it",
         {0, 0, 300, 200},
         {{{0, 0, 300, 10}, 0},
          {{0, 110, 300, 200}, 0},
          {{0, 10, 4, 110}, 0},
          {{204, 10, 300, 110}, 0},
          {{4, 10, 204, 80}, 30},
          {{4, 80, 204, 110}, -70}}},
        {"its scroll bar beside it, down from the wrap", {190, 85, 220, 110}, {{{204, 85, 220, 110}, 0}, {{190, 85, 204, 110}, -70}}},
        {"nothing", {20, 20, 20, 40}, {}},
    };
    for (const Case& c : cases) {
        X11RowRing ring;
        ring.Reset(TRect{4, 10, 204, 110});
        ring.Scrolled(-30);
        X11RowRing::PieceList pieces = ring.Pieces(c.r);
        EXPECT_EQ(std::vector<Piece>(pieces.begin(), pieces.end()), c.expected) << c.name;
    }
    X11RowRing plain;
    plain.Reset(TRect{4, 10, 204, 110});
    X11RowRing::PieceList whole = plain.Pieces(TRect{0, 0, 300, 200});
    EXPECT_EQ(std::vector<Piece>(whole.begin(), whole.end()), (std::vector<Piece>{{{0, 0, 300, 200}, 0}}))
        << "not turned: one piece";
    EXPECT_EQ(plain.ShiftCount(), 1);
}

// The pixmap as rows of labels: a scroll moves none of them, the rows brought in are painted
// where the ring keeps them, and every window row must then be found where it shows what the
// window shows: what a plain scroll by copying would have.
TEST(RowRing, AfterScrollsAndPaintsEveryRowIsKeptWhereItIsLookedFor)
{
    const TRect area{0, 5, 10, 25}; // 20 rows, under 5 rows that stay
    std::vector<std::string> pixmap(30), shown(30);
    for (int y = 0; y < 30; ++y)
        pixmap[static_cast<std::size_t>(y)] = shown[static_cast<std::size_t>(y)] = "row " + std::to_string(y);
    X11RowRing ring;
    ring.Reset(area);
    int painted = 0;
    const int scrolls[] = {-3, -3, -6, 5, -19, 1, -7, -7, -7, 19, -2};
    for (int dy : scrolls) {
        // What the window shows: a plain copy, the rows brought in painted new.
        std::vector<std::string> next = shown;
        for (int y = area.Top; y < area.Bottom; ++y) {
            const int from = y - dy;
            next[static_cast<std::size_t>(y)] =
                from >= area.Top && from < area.Bottom ? shown[static_cast<std::size_t>(from)] : "new " + std::to_string(painted++);
        }
        ring.Scrolled(dy);
        for (int y = area.Top; y < area.Bottom; ++y)
            if (y - dy < area.Top || y - dy >= area.Bottom) {
                std::string* kept = KeptAt(pixmap, ring, 3, y);
                ASSERT_NE(kept, nullptr) << "row " << y << " is kept outside the pixmap";
                *kept = next[static_cast<std::size_t>(y)];
            }
        shown = next;
        for (int y = 0; y < 30; ++y) {
            std::string* kept = KeptAt(pixmap, ring, 3, y);
            ASSERT_NE(kept, nullptr) << "row " << y << " is kept outside the pixmap";
            EXPECT_EQ(*kept, shown[static_cast<std::size_t>(y)])
                << "row " << y << " after a scroll of " << dy << ", offset " << ring.Offset();
        }
    }
}
