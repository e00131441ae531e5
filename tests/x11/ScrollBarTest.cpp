/*
 * Tests the arithmetic of X11ScrollBar, which needs no window: SetGeometry gives the bar's length
 * and arrow size, SetRange the total, page and position. From these come the thumb's place, the
 * part under a y coordinate and, for dragging, the position that belongs to a thumb top.
 * Coordinates count from the top of the bar, arrow included.
 */
#include "edit/X11ScrollBar.h"

#include <gtest/gtest.h>

using namespace vcl::platform::x11;
using Part = X11ScrollBar::Part;

TEST(ScrollBar, Geometry)
{
    struct Case {
        const char* name;
        int length;
        long total, page, position;
        int thumbTop, thumbLength;
    };
    // A 116-pixel bar: 16-pixel arrows, an 84-pixel track.
    const Case cases[] = {
        {"half the text shows, at the top", 116, 10, 5, 0, 16, 42},
        {"half the text shows, at the end", 116, 10, 5, 5, 58, 42},
        {"a long text: the thumb keeps its least size", 116, 100000, 40, 0, 16, 8},
        {"a long text, at the end", 116, 100000, 40, 99960, 92, 8},
        {"a position past the end is the end", 116, 10, 5, 99, 58, 42},
        {"everything shows: no thumb", 116, 5, 10, 0, 16, 0},
        {"a bar too short for two arrows", 20, 100, 10, 0, 10, 0},
    };
    // The thumb's travel is the track less the thumb, spread over total less page: for 10, 5, 5
    // the thumb is 84 * 5 / 10 = 42 long and its top is 16 + 42 * 5 / 5 = 58. In the 20-pixel bar
    // the arrows shrink to 10 each and leave no track.
    for (const Case& c : cases) {
        X11ScrollBar bar;
        bar.SetGeometry(c.length, 16);
        bar.SetRange(c.total, c.page, c.position);
        EXPECT_EQ(bar.ThumbTop(), c.thumbTop) << c.name;
        EXPECT_EQ(bar.ThumbLength(), c.thumbLength) << c.name;
    }
}

TEST(ScrollBar, HitTest)
{
    X11ScrollBar bar;
    bar.SetGeometry(116, 16);
    bar.SetRange(100, 10, 50); // thumb at 16 + 76 * 50 / 90 = 58, 8 long
    const std::pair<int, Part> cases[] = {
        {-1, Part::Nowhere},     {0, Part::UpArrow},  {15, Part::UpArrow},  {16, Part::PageUp},
        {57, Part::PageUp},   {58, Part::Thumb},   {65, Part::Thumb},    {66, Part::PageDown},
        {99, Part::PageDown}, {100, Part::DownArrow}, {115, Part::DownArrow}, {116, Part::Nowhere},
    };
    for (const auto& [y, part] : cases)
        EXPECT_EQ(bar.HitTest(y), part) << "y " << y;
    bar.SetRange(5, 10, 0);
    EXPECT_EQ(bar.HitTest(50), Part::Nowhere) << "nothing to scroll: the track does nothing";
    EXPECT_EQ(bar.HitTest(5), Part::UpArrow) << "nothing to scroll: the arrows are still there";
}

TEST(ScrollBar, DraggingTheThumbGivesPositions)
{
    X11ScrollBar bar;
    bar.SetGeometry(116, 16);
    bar.SetRange(1000, 40, 0);
    EXPECT_EQ(bar.PositionForThumbTop(0), 0) << "above the track";
    // The largest position is total less page, 1000 - 40 = 960, and a top far below the track is
    // held there.
    EXPECT_EQ(bar.PositionForThumbTop(500), 960) << "below the track";
    for (long pos : {0L, 123L, 480L, 959L, 960L}) {
        bar.SetRange(1000, 40, pos);
        // The thumb has 84 - 8 = 76 pixels to travel for 960 positions, so several positions share
        // one top and the way back can only come near.
        long back = bar.PositionForThumbTop(bar.ThumbTop());
        EXPECT_LE(std::abs(back - pos), 960 / 92 + 1) << "position " << pos << " through its thumb";
    }
}
