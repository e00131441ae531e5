/*
 * Checks how the damage list of X11Damage merges, caps, scrolls and clips the rectangles put into
 * it. A test fills a fresh X11Damage through Add, may then call Scrolled or ClipTo, and looks at
 * what Rects() holds. Where the exact split does not matter, Covers and PaintedArea ask which
 * pixels are damaged and how many get painted.
 */
#include "X11Damage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vcl;
using namespace vcl::platform::x11;

namespace {

// Right and Bottom lie outside a rectangle, so {5, 5, 5, 50} covers no pixel.
bool Covers(const X11Damage& d, int x, int y)
{
    for (const TRect& r : d.Rects())
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return true;
    return false;
}

// Pixels in two rectangles count twice, as they would be painted twice. The sum is 64 bits wide.
long long PaintedArea(const X11Damage& d)
{
    long long a = 0;
    for (const TRect& r : d.Rects())
        a += static_cast<long long>(r.Width()) * r.Height();
    return a;
}

} // namespace

TEST(Damage, NeighboursMergeAndFarApartRectanglesStaySeparate)
{
    struct Case {
        const char* name;
        std::vector<TRect> added;
        std::vector<TRect> expected;
    };
    // Merging weighs the pixels a joint box would add. The two links add 1044 (332 x 35 less 5312
    // and 5264) and become one; the two carets would grow from 34 pixels to 2414 and stay apart.
    const Case cases[] = {
        {"rows of one width, one under the other", {{0, 10, 500, 27}, {0, 27, 500, 44}, {0, 44, 500, 61}}, {{0, 10, 500, 61}}},
        {"a caret far from a scroll bar", {{100, 40, 101, 57}, {1900, 0, 1916, 1000}}, {{100, 40, 101, 57}, {1900, 0, 1916, 1000}}},
        {"a caret in a row already damaged", {{0, 10, 500, 27}, {40, 10, 41, 27}}, {{0, 10, 500, 27}}},
        {"a page over the link it contains", {{200, 30, 260, 44}, {0, 0, 1000, 800}}, {{0, 0, 1000, 800}}},
        {"an empty rectangle is nothing", {{5, 5, 5, 50}, {8, 9, 20, 9}}, {}},
        {"the old caret and the new one on the next row", {{100, 40, 101, 57}, {30, 57, 31, 74}}, {{100, 40, 101, 57}, {30, 57, 31, 74}}},
        {"two links one under the other", {{20, 33, 352, 49}, {20, 52, 349, 68}}, {{20, 33, 352, 68}}},
        {"two links and the page well below them",
         {{20, 33, 352, 49}, {20, 52, 349, 68}, {4, 148, 1276, 1001}},
         {{20, 33, 352, 68}, {4, 148, 1276, 1001}}},
    };
    for (const Case& c : cases) {
        X11Damage d;
        for (const TRect& r : c.added)
            d.Add(r);
        EXPECT_EQ(d.Rects(), c.expected) << c.name;
    }
}

TEST(Damage, ManyRectanglesAreCappedAndStillCoverEverything)
{
    X11Damage d;
    std::vector<TRect> added;
    for (int i = 0; i < 30; ++i)
        added.push_back(Bounds((i * 397) % 3000, (i * 211) % 2000, 1 + i % 7, 17));
    for (const TRect& r : added)
        d.Add(r);
    EXPECT_LE(d.Rects().size(), X11Damage::kMostRects);
    for (const TRect& r : added)
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                ASSERT_TRUE(Covers(d, x, y)) << x << "," << y;
    // Merged by least waste, not into one box round them all.
    TRect box{};
    // The first rectangle starts at 0,0, so beginning with a zero box adds nothing to the result.
    for (const TRect& r : added)
        box = BoundingBox(box, r);
    EXPECT_LT(PaintedArea(d), static_cast<long long>(box.Width()) * box.Height() / 2);
}

TEST(Damage, ScrollingMovesTheDamageInsideTheAreaAlong)
{
    const TRect area{0, 100, 800, 700};
    X11Damage d;
    d.Add(TRect{10, 300, 50, 317}); // inside: moves 51 up too
    d.Add(TRect{900, 300, 950, 317}); // outside: stays alone
    d.Scrolled(area, -51);
    // The old place stays damaged and the moved copy is added: rows 300 to 316 less 51 are rows
    // 249 to 265, so 248 is free.
    EXPECT_TRUE(Covers(d, 10, 300));
    EXPECT_TRUE(Covers(d, 10, 249));
    EXPECT_TRUE(Covers(d, 49, 265));
    EXPECT_FALSE(Covers(d, 10, 248));
    EXPECT_TRUE(Covers(d, 900, 300));
    EXPECT_FALSE(Covers(d, 900, 249));
    // What would move out of the area is dropped, not damaged outside it.
    X11Damage top;
    // Moved by 51 this would be rows 59 to 68, all above the area's top at 100, so the old
    // rectangle alone remains.
    top.Add(TRect{0, 110, 100, 120});
    top.Scrolled(area, -51);
    EXPECT_EQ(top.Rects(), (std::vector<TRect>{{0, 110, 100, 120}}));
}

TEST(Damage, ClippingKeepsOnlyWhatLiesInside)
{
    X11Damage d;
    d.Add(TRect{-20, -20, 30, 30});
    d.Add(TRect{900, 900, 1100, 1100});
    d.Add(TRect{2000, 0, 2100, 10});
    d.ClipTo(TRect{0, 0, 1000, 1000});
    EXPECT_EQ(d.Rects(), (std::vector<TRect>{{0, 0, 30, 30}, {900, 900, 1000, 1000}}));
}
