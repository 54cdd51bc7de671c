/*
 * Checks two helpers for rectangles whose width or height may be negative: one rewrites such a
 * rectangle in place with a positive size, the other tests two rectangles for overlap.
 */
#include "Orvanta/Tools/RectExt.h"
#include <gtest/gtest.h>

using engine::Rect;
using Orvanta::Tools::RectExt;

namespace {

TEST(RectExt, FlipNegativeKeepsTheAreaAndMakesTheSizePositive) {
    // The corner moves by the negative size: x = 2 - 2 = 0 and width 2. In the second rectangle 1
    // - 3 = -2 and 1 - 5 = -4.
    Rect r(2, 3, -2, 4);
    RectExt::FlipNegative(r);
    EXPECT_EQ(r, Rect(0, 3, 2, 4));
    Rect both(1, 1, -3, -5);
    RectExt::FlipNegative(both);
    EXPECT_EQ(both, Rect(-2, -4, 3, 5));
}

// Shared edges do not count as overlap. In the fifth case the rectangles become (0, 0, 1, 1) and
// (1.5, 1.5, 0.5, 0.5), which leaves a gap.
TEST(RectExt, IntersectIsStrictAndNormalisesBothRectangles) {
    struct Case {
        Rect a, b;
        bool expected;
    };
    for (const Case& c :
         {Case{{0, 0, 1, 1}, {1, 0, 1, 1}, false},        // edges touch
          Case{{0, 0, 1, 1}, {0, 1, 1, 1}, false},        // edges touch above
          Case{{0, 0, 1, 1}, {0.5f, 0.5f, -1, -1}, true}, // (-0.5, -0.5, 1, 1)
          Case{{0, 0, 1, 1}, {0.5f, 0.5f, 1, 1}, true}, Case{{1, 1, -1, -1}, {2, 2, -0.5f, -0.5f}, false},
          Case{{0, 0, 4, 4}, {1, 1, 1, 1}, true}}) // one inside the other
        EXPECT_EQ(RectExt::Intersect(c.a, c.b), c.expected)
            << c.a.x << "," << c.a.y << "," << c.a.width << "," << c.a.height << " with " << c.b.x << ","
            << c.b.y << "," << c.b.width << "," << c.b.height;
}

} // namespace
