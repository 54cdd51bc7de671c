/*
 * Checks the 2D vector's tolerant equality, signed angles and clamped steps.
 */
#include "engine/math/Vector2.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector2Test, EqualityIsASquaredDistanceBelow1e10) {
    // Squared distance is 2 * (6e-6)² = 7.2e-11, below the limit; the next line's 2 * (7.2e-6)² is
    // about 1.04e-10, above it.
    EXPECT_EQ(Vector2(5, 5), Vector2(5 + 6e-6f, 5 - 6e-6f));
    EXPECT_NE(Vector2(0, 0), Vector2(7.2e-6f, 7.2e-6f));
    EXPECT_NE(Vector2(0, 0), Vector2(0, 1.1e-5f));
}

TEST(Vector2Test, AnglesAndSteps) {
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    Vector2 landed = Vector2::MoveTowards({0.3f, 0.7f}, {0.31f, 0.7f}, 1);
    // Compared exactly, since == would hide a near miss.
    EXPECT_EQ(landed.x, 0.31f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 5), Vector2(2, 4));
    // Too short to have a reliable direction, so it becomes zero.
    EXPECT_EQ(Vector2(0, 1e-6f).Normalized().y, 0.0f);
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), Vector2(3, 4));
}

} // namespace
} // namespace engine
