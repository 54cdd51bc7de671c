/*
 * Checks rectangles given as corner plus size, including ones with negative size, against their
 * edges and against points and other rectangles.
 */
#include "engine/math/Rect.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, EdgesCentreAndSize) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMin(), 20);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
}

TEST(RectTest, ContainsIsHalfOpen) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({2, 5}));
    EXPECT_FALSE(r.Contains({-0.01f, 2}));
    // Starts at (10, 5) and runs back to the origin. The point lies inside that area but counts
    // only when the inverse flag is passed.
    Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains({5, 2}));
    EXPECT_TRUE(inverted.Contains({5, 2}, true));
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5})); // touching edges
    // Negative size again: it spans 8 to 12 on both axes, so it overlaps without a flag.
    EXPECT_TRUE(a.Overlaps({12, 12, -4, -4}));
    EXPECT_FALSE(a.Overlaps({20, 0, 5, 5}));
}

} // namespace
} // namespace engine
