/*
 * Compares EvaluateEase with independently written double-precision curves and checks the mapping
 * between eases, their numbers and their names. Cases() is the shared table: each row ties an enum
 * value to its number, its name and a reference curve, and most tests loop over it. Many curves
 * are derived from a few In curves through Out and InOut, so a mistake in a base curve would show
 * in several rows. A new ease needs a row here to be covered by those loops.
 */
#include "engine/tween/Ease.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// Reference curves in double precision, in the classic form that rescales t for the InOut halves.
constexpr double kPi = 3.14159265358979323846;
// With this value OutBack peaks about 10% beyond its end value before settling.
constexpr double kOvershoot = 1.70158;

// Four parabolas of equal curvature, each shifted to its own centre. The comma operator moves t
// first and then returns the right-hand expression. For t = 0.5 the second arc applies: t becomes
// -0.04545, its square times 7.5625 is 0.015625, and adding 0.75 gives 0.765625.
double OutBounceRef(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return t -= 1.5 / 2.75, 7.5625 * t * t + 0.75;
    if (t < 2.5 / 2.75) return t -= 2.25 / 2.75, 7.5625 * t * t + 0.9375;
    return t -= 2.625 / 2.75, 7.5625 * t * t + 0.984375;
}

// A sine delayed by a quarter period, so it is -1 at t = 0. That makes OutElastic start at 1 * -1
// + 1 = 0 and InElastic end at -1 * -1 = 1.
double ElasticWave(double t, double period) {
    return std::sin((t - period / 4) * (2 * kPi) / period);
}

using Curve = std::function<double(double)>;

// InOut from an In curve: first half is In on the doubled time, second half its mirror.
Curve InOut(Curve in) {
    // For the square curve, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    // Both halves meet at 0.5 when the In curve ends at 1.
    return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}
// Turns an In curve by half a turn about its middle: the square curve at 0.25 gives 1 - 0.75^2 =
// 0.4375. Applied twice it returns the original, which is how InBounce comes from the Out form
// below.
Curve Out(Curve in) {
    return [in](double t) { return 1 - in(1 - t); };
}

struct EaseCase {
    Ease ease;
    int number;
    const char* name;
    Curve reference;
};

std::vector<EaseCase> Cases() {
    Curve sine = [](double t) { return 1 - std::cos(t * kPi / 2); };
    Curve quad = [](double t) { return std::pow(t, 2); };
    Curve cubic = [](double t) { return std::pow(t, 3); };
    Curve quart = [](double t) { return std::pow(t, 4); };
    Curve quint = [](double t) { return std::pow(t, 5); };
    // At t = 0 this is 2^-10, about 0.001, not 0. The references are therefore not used at the
    // ends, where the tests demand exact values instead.
    Curve expo = [](double t) { return std::pow(2, 10 * (t - 1)); };
    Curve circ = [](double t) { return 1 - std::sqrt(1 - t * t); };
    Curve back = [](double t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); };
    Curve bounceOut = OutBounceRef;
    return {
        {Ease::Linear, 1, "Linear", [](double t) { return t; }},
        {Ease::InSine, 2, "InSine", sine},
        {Ease::OutSine, 3, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, 4, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {Ease::InQuad, 5, "InQuad", quad},
        {Ease::OutQuad, 6, "OutQuad", [](double t) { return -t * (t - 2); }},
        {Ease::InOutQuad, 7, "InOutQuad", InOut(quad)},
        {Ease::InCubic, 8, "InCubic", cubic},
        {Ease::OutCubic, 9, "OutCubic", Out(cubic)},
        {Ease::InOutCubic, 10, "InOutCubic", InOut(cubic)},
        {Ease::InQuart, 11, "InQuart", quart},
        {Ease::OutQuart, 12, "OutQuart", Out(quart)},
        {Ease::InOutQuart, 13, "InOutQuart", InOut(quart)},
        {Ease::InQuint, 14, "InQuint", quint},
        {Ease::OutQuint, 15, "OutQuint", Out(quint)},
        {Ease::InOutQuint, 16, "InOutQuint", InOut(quint)},
        {Ease::InExpo, 17, "InExpo", expo},
        {Ease::OutExpo, 18, "OutExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo, 19, "InOutExpo", InOut(expo)},
        {Ease::InCirc, 20, "InCirc", circ},
        {Ease::OutCirc, 21, "OutCirc", Out(circ)},
        {Ease::InOutCirc, 22, "InOutCirc", InOut(circ)},
        {Ease::InElastic, 23, "InElastic",
         [](double t) { return -std::pow(2, 10 * (t - 1)) * ElasticWave(t - 1, 0.3); }},
        {Ease::OutElastic, 24, "OutElastic",
         [](double t) { return std::pow(2, -10 * t) * ElasticWave(t, 0.3) + 1; }},
        {Ease::InOutElastic, 25, "InOutElastic",
         [](double t) {
             // s runs from -1 to 1. At s = 0 the wave is -1, so both branches give 0.5 and the
             // curve has no jump in the middle.
             double s = 2 * t - 1; // period 0.45 of the whole duration
             return s < 0 ? -0.5 * std::pow(2, 10 * s) * ElasticWave(s, 0.45)
                          : 0.5 * std::pow(2, -10 * s) * ElasticWave(s, 0.45) + 1;
         }},
        {Ease::InBack, 26, "InBack", back},
        {Ease::OutBack, 27, "OutBack",
         [](double t) { return (t - 1) * (t - 1) * ((kOvershoot + 1) * (t - 1) + kOvershoot) + 1; }},
        {Ease::InOutBack, 28, "InOutBack",
         [](double t) {
             double s = kOvershoot * 1.525;
             double u = 2 * t;
             if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
             // The second half now runs from -1 to 0. At the seam u = -1 gives 0.5 * (-1 + 2) =
             // 0.5, which matches the end of the first half.
             u -= 2;
             return 0.5 * (u * u * ((s + 1) * u + s) + 2);
         }},
        {Ease::InBounce, 29, "InBounce", Out(bounceOut)},
        {Ease::OutBounce, 30, "OutBounce", bounceOut},
        {Ease::InOutBounce, 31, "InOutBounce", InOut(Out(bounceOut))},
    };
}

TEST(EaseTest, EveryEaseMatchesItsFormulaWithExactEnds) {
    for (const EaseCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        // 0.5 is the seam of the InOut curves. The float is widened to double without loss, so
        // both sides see the same input and the tolerance covers just the float arithmetic.
        for (float t : {0.25f, 0.5f, 0.75f, 0.1f, 0.9f})
            EXPECT_NEAR(EvaluateEase(c.ease, t), c.reference(t), 2e-6) << "t = " << t;
    }
}

TEST(EaseTest, KnownValuesOfTheOvershootingEases) {
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f), 1.0876975f, 1e-6f);
    // 2^-2.5 is 0.1767767 and the wave at 0.25 is sin(210 degrees) = -0.5, so the result is 1 -
    // 0.0883883.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.25f), 0.9116117f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.5f), 0.765625f, 1e-6f);
}

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    for (const EaseCase& c : Cases()) {
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f) << c.name;
        // NaN fails every ordered comparison, so a clamp that tests just t < 0 and t > 1 would let
        // it through; it must count as the start.
        EXPECT_EQ(EvaluateEase(c.ease, std::nanf("")), 0.0f) << c.name;
    }
}

TEST(EaseTest, UnsetAndUnknownNumbersUseTheDefaultOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (float t : {0.1f, 0.5f, 0.8f}) {
        EXPECT_EQ(EvaluateEase(Ease::Unset, t), EvaluateEase(Ease::OutQuad, t));
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(99), t), EvaluateEase(Ease::OutQuad, t));
    }
}

TEST(EaseTest, NamesAndNumbersRoundTrip) {
    for (const EaseCase& c : Cases()) {
        EXPECT_EQ(static_cast<int>(c.ease), c.number);
        EXPECT_STREQ(EaseName(c.ease), c.name);
        // Starting from Unset, which is not in the table, shows that the parser really stored a
        // value.
        Ease parsed = Ease::Unset;
        EXPECT_TRUE(ParseEase(c.name, parsed));
        EXPECT_EQ(parsed, c.ease);
        Ease fromNumber = Ease::Unset;
        EXPECT_TRUE(EaseFromNumber(c.number, fromNumber));
        EXPECT_EQ(fromNumber, c.ease);
    }
    // Number 0 is accepted and stored as Unset, so the variable starts from another ease to make
    // the change visible.
    Ease unset = Ease::Linear;
    EXPECT_TRUE(EaseFromNumber(0, unset));
    EXPECT_EQ(unset, Ease::Unset);
    EXPECT_STREQ(EaseName(Ease::Unset), "Unset");
    EXPECT_STREQ(EaseName(static_cast<Ease>(32)), "Unknown");
}

TEST(EaseTest, RejectsUnknownNamesAndNumbers) {
    Ease ease = Ease::OutBack;
    EXPECT_FALSE(ParseEase("outquad", ease));
    EXPECT_FALSE(ParseEase("", ease));
    EXPECT_FALSE(ParseEase("OutQuad ", ease));
    EXPECT_FALSE(EaseFromNumber(32, ease));
    EXPECT_FALSE(EaseFromNumber(-1, ease));
    // None of the failed calls above may touch the output. Names must match exactly, including
    // case and trailing spaces.
    EXPECT_EQ(ease, Ease::OutBack);
}

} // namespace
} // namespace engine
