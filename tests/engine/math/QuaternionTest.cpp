/*
 * Pins down the rotation conventions and the edge cases of the quaternion functions. Most tests
 * build rotations from Euler angles in degrees and compare either the rotations or the vectors
 * they turn. Quaternion equality treats q and -q as the same rotation, so tests that need an exact
 * arrival compare components instead. The Euler tests fix the axis directions and the order Z, X,
 * Y, which the later tests then rely on for their expected values.
 */
#include "engine/math/Quaternion.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

// One row of the table: turning input by angles, in degrees, must give expected.
struct EulerCase {
    Vector3 angles;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, EulerTurnsAxesTheLeftHandedWay) {
    // Positive yaw turns forward to the right and positive pitch turns it down. The 450 row shows
    // that a full extra turn changes nothing, as 450 - 360 = 90.
    const EulerCase cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{0, 450, 0}, Vector3::forward(), Vector3::right()},
    };
    for (const EulerCase& c : cases)
        EXPECT_EQ(Quaternion::Euler(c.angles) * c.input, c.expected) << c.angles;
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // up: X(90) takes it to forward, then Y(90) takes forward to right.
    EXPECT_EQ(Quaternion::Euler(90, 90, 0) * Vector3::up(), Vector3::right());
    // right: Z(90) takes it to up, which Y(90) keeps; Y first would give back instead.
    EXPECT_EQ(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());

    const Vector3 angles[] = {{10, 20, 30}, {-45, 120, 75}, {89, 1, -179}, {300, 200, 100}, {0, 0, 0}};
    const Vector3 probe = Vector3(0.3f, -0.5f, 0.8f);
    for (Vector3 a : angles) {
        // The rightmost factor acts first, so this product turns about Z, then X, then Y.
        Quaternion product = Quaternion::AngleAxis(a.y, Vector3::up()) *
                             Quaternion::AngleAxis(a.x, Vector3::right()) *
                             Quaternion::AngleAxis(a.z, Vector3::forward());
        EXPECT_EQ(Quaternion::Euler(a), product) << a;
        // Turning the probe three times in a row also checks that multiplying quaternions means
        // the same as applying them one after another.
        Vector3 stepwise = Quaternion::AngleAxis(a.y, Vector3::up()) *
                           (Quaternion::AngleAxis(a.x, Vector3::right()) *
                            (Quaternion::AngleAxis(a.z, Vector3::forward()) * probe));
        EXPECT_EQ(Quaternion::Euler(a) * probe, stepwise) << a;
    }
}

// Goes through DeltaAngle so that angles a full turn apart agree: an input of -30 matches a result
// of 330, and 359.9999 is close to 0.
float AngleError(float actual, float expected) {
    return Mathf::Abs(Mathf::DeltaAngle(actual, expected));
}

TEST(QuaternionTest, EulerAnglesReturnsCanonicalAnglesInRange) {
    // Angles already in the canonical range come back as given (modulo 360).
    const Vector3 canonical[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0},      {0, 0, 60},
                                 {10, 20, 30}, {80, 170, 10},  {300, 250, 350}, {-30, -60, -90},
                                 {45, 359, 1}, {271, 90, 180}, {89.5f, 10, 20}};
    // Pitch here stays strictly between -90 and 90 modulo 360 (271 is -89), which is what makes
    // the three angles unique.
    for (Vector3 a : canonical) {
        Vector3 e = Quaternion::Euler(a).eulerAngles();
        EXPECT_LT(AngleError(e.x, a.x), 1e-3f) << a << " gave " << e;
        EXPECT_LT(AngleError(e.y, a.y), 1e-3f) << a << " gave " << e;
        EXPECT_LT(AngleError(e.z, a.z), 1e-3f) << a << " gave " << e;
        // The upper bound is exclusive. Adding 360 to a tiny negative angle can round to exactly
        // 360 in float, and that would fail here.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << a;
            EXPECT_LT(e[i], 360.0f) << a;
        }
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripsEveryRotation) {
    // Pitches past 90 and gimbal lock give other angles for the same rotation.
    const Vector3 angles[] = {{120, 0, 0},   {180, 30, 60}, {90, 30, 0},     {90, 30, 40},      {-90, 10, 70},
                              {270, 45, 20}, {95, -20, 5},  {89.999f, 1, 2}, {720, -540, 1e-4f}};
    for (Vector3 a : angles) {
        Quaternion q = Quaternion::Euler(a);
        Vector3 e = q.eulerAngles();
        // Compares rotations, not angles, because the angles may differ: pitch 120 is the same
        // rotation as pitch 60 with yaw and roll both 180.
        EXPECT_EQ(Quaternion::Euler(e), q) << a << " gave " << e;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << a;
            EXPECT_LT(e[i], 360.0f) << a;
        }
    }
    // At pitch 90, yaw and roll turn about the same line, so one of them is free. Roll is reported
    // as 0 and yaw takes 30 - 40 = -10, which is folded to 350.
    Vector3 locked = Quaternion::Euler(90, 30, 40).eulerAngles();
    EXPECT_NEAR(locked.x, 90, 1e-3f);
    EXPECT_EQ(locked.z, 0.0f);
    EXPECT_NEAR(locked.y, 350, 1e-3f); // Y − Z carries the turn when X is +90
}

TEST(QuaternionTest, LookRotationFacesTheDirectionWithoutRoll) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    // The direction has length √2, so it need not be normalized. It points 45 degrees down, which
    // is positive pitch.
    EXPECT_EQ(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0));
    // A zero vector has no direction to face, so the result is no turn.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());

    // The last two are the awkward ones: straight back, and almost straight down, where the
    // default up is nearly parallel to the direction.
    const Vector3 directions[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, 0, -1}, {0.01f, -1, 0.02f}};
    for (Vector3 d : directions) {
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_EQ(q * Vector3::forward(), d.Normalized()) << d;
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << d; // no roll: right stays horizontal
        // A horizontal right axis alone would also allow an upside-down result; this rules it out.
        EXPECT_GT((q * Vector3::up()).y, 0.0f) << d;
    }
}

TEST(QuaternionTest, LookRotationHonoursUpAndFallsBackWhenParallel) {
    // The up hint may force a roll: forward stays put while the object's up turns to world right.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_EQ(rolled * Vector3::up(), Vector3::right());
    EXPECT_EQ(rolled * Vector3::forward(), Vector3::forward());
    // Looking straight up or down with the default up: the shortest turn from forward.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0));
    // The factor 5 shows that the length does not matter in the parallel case either.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::down() * 5), Quaternion::Euler(90, 0, 0));
}

TEST(QuaternionTest, FromToRotationTakesOneDirectionToTheOther) {
    // Covers unequal lengths, two opposite pairs and one parallel pair. For opposite vectors the
    // cross product is zero, so it cannot supply the turning axis.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{0, 1, 0}, {0, -2, 0}},
                                {{1, 1, 0}, {2, 2, 0}}};
    for (auto& p : pairs)
        EXPECT_EQ(Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized());
    // Mapping one direction onto another leaves a twist about the target free. An angle of exactly
    // 90 shows that none was added.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0})),
                90, 1e-3f);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, AngleIsExactForSmallAndLargeTurns) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20, 1e-3f);
    // The cosine of such a small half angle rounds to 1 in float, so an angle taken from the dot
    // product alone would come out as 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(180, 0, 0)), 180, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four components keeps the rotation, so the angle must be exactly zero and not
    // 360.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(33, -71, 140);
    Vector3 v(1, -2, 0.5f);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
}

TEST(QuaternionTest, EqualityMeansTheSameRotation) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    // The tolerance must still tell apart rotations that differ by one degree.
    EXPECT_NE(q, Quaternion::Euler(10, 21, 30));
    EXPECT_EQ(Quaternion(), Quaternion::identity());
}

TEST(QuaternionTest, SlerpTurnsAtConstantSpeedAndClamps) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // A quarter of the way is a quarter of the angle: 0.25 * 90 = 22.5.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
    // Without the clamp, t = 2 carries on at the same speed to twice the angle.
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // The short way round, whichever sign b is stored with.
    Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_EQ(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0));
    // With equal ends the angle between them is zero, where the usual slerp formula would divide
    // by a zero sine.
    EXPECT_EQ(Quaternion::Slerp(b, b, 0.3f), b);
}

TEST(QuaternionTest, LerpIsNormalisedLinearClampedAndShortest) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_EQ(mid, Quaternion::Euler(0, 45, 0));
    // The midpoint of the straight chord has length of about 0.92, so the result has to be
    // normalized to be a rotation.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    // Linear in the 4D chord, so a quarter of the way is short of 22.5 degrees.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.25f)), 21.59f, 0.01f);
    EXPECT_EQ(Quaternion::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(Quaternion::Lerp(a, b, -3.0f), a);
    // The dot product of a and this form is negative, so blending without flipping a sign would
    // take the long way round.
    Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_EQ(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheLimit) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30, 1e-3f);
    EXPECT_EQ(step, Quaternion::Euler(0, 30, 0));

    // The remaining 10 degrees are within the limit of 30, so the step must not overshoot.
    Quaternion arrived = Quaternion::RotateTowards(Quaternion::Euler(0, 80, 0), to, 30);
    // Compared by component because == would also accept a near miss or the negated quaternion.
    EXPECT_EQ(arrived.x, to.x);
    EXPECT_EQ(arrived.y, to.y);
    EXPECT_EQ(arrived.z, to.z);
    EXPECT_EQ(arrived.w, to.w);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 0), from);

    // Repeated small steps arrive and stay.
    Quaternion q = Quaternion::Euler(10, 200, -30);
    Quaternion target = Quaternion::Euler(-40, 15, 60);
    // 200 steps of 1.5 degrees allow 300 in total, more than the 180 that can separate two
    // rotations, so the later steps start at the target.
    for (int i = 0; i < 200; ++i)
        q = Quaternion::RotateTowards(q, target, 1.5f);
    EXPECT_EQ(q.w, target.w);
    EXPECT_EQ(Quaternion::Angle(q, target), 0.0f);
}

} // namespace
} // namespace engine
