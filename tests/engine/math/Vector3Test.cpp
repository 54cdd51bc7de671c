/*
 * Fixes the tolerances, axis conventions and degenerate cases of the 3D vector functions. Vector
 * comparisons here go through the tolerant ==, whose limit the first test establishes. Where a
 * result must be exact, such as landing on a target or collapsing to zero, single components are
 * compared instead.
 */
#include "engine/math/Vector3.h"
#include "engine/math/Quaternion.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector3Test, EqualityIsASquaredDistanceBelow1e10) {
    struct Case {
        Vector3 offset;
        bool equal;
    };
    // The rows sit close on either side of the limit: 3 * (5.7e-6)² is about 9.7e-11 and counts as
    // equal, 3 * (5.8e-6)² is about 1.01e-10 and does not.
    const Case cases[] = {
        {{9e-6f, 0, 0}, true},
        {{1.1e-5f, 0, 0}, false},
        {{7e-6f, 7e-6f, 0}, true},
        {{7.2e-6f, 7.2e-6f, 0}, false}, // the whole distance counts, not each axis
        {{5.7e-6f, 5.7e-6f, 5.7e-6f}, true},
        {{5.8e-6f, 5.8e-6f, 5.8e-6f}, false},
    };
    Vector3 base(100, -3, 0.25f);
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::zero() == c.offset, c.equal) << c.offset;
        EXPECT_EQ(Vector3::zero() != c.offset, !c.equal) << c.offset;
    }
    EXPECT_EQ(base, base + Vector3(0, 0, 1e-6f));
}

TEST(Vector3Test, NormalizedKeepsTinyVectorsAtZero) {
    EXPECT_EQ(Vector3(3, 4, 0).Normalized(), Vector3(0.6f, 0.8f, 0));
    EXPECT_EQ(Vector3::zero().Normalized(), Vector3::zero());
    Vector3 tiny = Vector3(9e-6f, 0, 0).Normalized();
    // Checks the component because == zero would also pass for a small leftover. The cutoff lies
    // between the 9e-6 here and the 2e-5 below.
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(Vector3(2e-5f, 0, 0).Normalized(), Vector3::right());
    Vector3 v(0, -7, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::down());
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3Test, MoveTowardsStepsAndLandsExactlyOnTarget) {
    Vector3 target(0.1f, 0.2f, 0.3f);
    Vector3 step = Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3);
    EXPECT_EQ(step, Vector3(3, 0, 0));
    // The target is 0.01 away and the step allows 0.5, so the result must be the target itself,
    // free of rounding.
    Vector3 landed = Vector3::MoveTowards(Vector3(0.1f, 0.2f, 0.29f), target, 0.5f);
    EXPECT_EQ(landed.x, target.x);
    EXPECT_EQ(landed.y, target.y);
    EXPECT_EQ(landed.z, target.z);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one(), Vector3(1, 1, 5), 0), Vector3::one());
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 4), -1), Vector3(0, 0, -1));
    // The distance is zero, so dividing by it to get a direction would give NaN and fail this
    // comparison.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1).x, target.x);
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates) {
    Vector3 a(0, 10, -2);
    Vector3 b(4, 20, 2);
    // Each component moves a quarter of its own difference: 0 + 1, 10 + 2.5, -2 + 1.
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(1, 12.5f, -1));
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(8, 30, 6));
}

TEST(Vector3Test, AnglesAreDegreesAndExactAtTheExtremes) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up(), Vector3::down() * 3), 180);
    // A zero vector has no angle; the result is 0, not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // The cosine of 0.001 degrees rounds to 1 in float, so an arc cosine of the dot product could
    // not resolve this angle.
    Vector3 slightlyOff = Quaternion::Euler(0, 0.001f, 0) * Vector3::forward();
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), slightlyOff), 0.001f, 1e-5f);
    // Positive about an axis in the same sense as a rotation about it.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
}

TEST(Vector3Test, ClampAndProject) {
    EXPECT_EQ(Vector3::ClampMagnitude({0, 30, 40}, 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 10), Vector3(0, 3, 4));
    // The normal has length 5, so the projection must allow for its length.
    EXPECT_EQ(Vector3::ProjectOnPlane({2, 3, 4}, {0, 5, 0}), Vector3(2, 0, 4));
    // A zero normal defines no plane, and the vector comes back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::zero()), Vector3(2, 3, 4));
    // The dot product is -8 and the squared length 4, so the result is -2 * (0, 0, -2) = (0, 0,
    // 4); the sign of the axis cancels out.
    EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 0, -2}), Vector3(0, 0, 4));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0.5f, -1}), Vector3(2, 1, -3));
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
    EXPECT_EQ(ToVector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(ToVector3(Vector2(1, 2), 7), Vector3(1, 2, 7));
    EXPECT_EQ(ToVector2(Vector3(1, 2, 7)), Vector2(1, 2));
}

} // namespace
} // namespace engine
