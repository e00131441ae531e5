#include "HeadlessFixture.h"

using namespace vcl;

// Controls aligned to one side stack in the order of their stored positions along it, nearest
// the side first; controls stored at the same position keep the order they were made in.

namespace {

struct StackCase {
    const char* name;
    TAlign align;
    TRect stored[3]; // made in this order; the first and the last tie
    TRect expected[3];
};

// In a 300 x 300 panel, each control 20 deep along the side it is aligned to.
const StackCase kStacks[] = {
    {"Top", alTop,
     {Bounds(0, 50, 300, 20), Bounds(0, 10, 300, 20), Bounds(0, 50, 300, 20)},
     {Bounds(0, 20, 300, 20), Bounds(0, 0, 300, 20), Bounds(0, 40, 300, 20)}},
    {"Bottom", alBottom,
     {Bounds(0, 80, 300, 20), Bounds(0, 180, 300, 20), Bounds(0, 80, 300, 20)},
     {Bounds(0, 260, 300, 20), Bounds(0, 280, 300, 20), Bounds(0, 240, 300, 20)}},
    {"Left", alLeft,
     {Bounds(50, 0, 20, 300), Bounds(10, 0, 20, 300), Bounds(50, 0, 20, 300)},
     {Bounds(20, 0, 20, 300), Bounds(0, 0, 20, 300), Bounds(40, 0, 20, 300)}},
    {"Right", alRight,
     {Bounds(80, 0, 20, 300), Bounds(180, 0, 20, 300), Bounds(80, 0, 20, 300)},
     {Bounds(260, 0, 20, 300), Bounds(280, 0, 20, 300), Bounds(240, 0, 20, 300)}},
};

class AlignFixture : public HeadlessFixture {};

} // namespace

TEST_F(AlignFixture, AlignedControlsStackByStoredPositionAndTiesKeepTheOrderMade)
{
    TForm* form = NewMainForm();
    for (const StackCase& c : kStacks) {
        SCOPED_TRACE(c.name);
        TPanel* host = Make<TPanel>(form, form, "Host");
        host->BevelOuter = bvNone;
        host->SetBounds(0, 0, 300, 300);
        TPanel* made[3];
        for (int i = 0; i < 3; ++i) {
            made[i] = Make<TPanel>(form, host, ("Part" + std::to_string(i)).c_str());
            const TRect& r = c.stored[i];
            made[i]->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        }
        for (TPanel* p : made)
            p->Align = c.align;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(made[i]->BoundsRect(), c.expected[i]) << "made " << i;
        delete host;
    }
}
