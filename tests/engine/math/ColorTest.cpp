/*
 * Pins the conversion from hue, saturation and value, along with blending and the operators of the
 * float colour, whose channels may leave 0..1 unless clamping is asked for.
 */
#include "engine/math/Color.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, HSVToRGBFollowsTheSixSectors) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // A hue of 0.25 is 1.5 sixths of the circle, halfway from yellow to green, so red has dropped
    // to 0.5.
    const Case cases[] = {
        {0, 1, 1, Color::red()},
        {1.0f / 6, 1, 1, Color::yellow()},
        {1.0f / 3, 1, 1, Color::green()},
        {0.5f, 0.5f, 1, {0.5f, 1, 1}},
        {2.0f / 3, 1, 1, Color::blue()},
        {5.0f / 6, 1, 0.5f, {0.5f, 0, 0.5f}},
        {0.25f, 1, 1, {0.5f, 1, 0}},
        {0.7f, 0, 0.3f, {0.3f, 0.3f, 0.3f}},
        // Only the fraction of the hue counts.
        {1.25f, 1, 1, {0.5f, 1, 0}},
        {-0.75f, 1, 1, {0.5f, 1, 0}},
        {0.99999997f, 1, 1, Color::red()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.expected) << c.h << " " << c.s << " " << c.v;
}

TEST(ColorTest, HSVToRGBTakesOutOfRangeNumbersAsWritten) {
    // Whole-number hues are a whole turn (red's sector) and s, v are not clamped.
    EXPECT_EQ(Color::HSVToRGB(33, 77, 90), Color(90, -6840, -6840, 1));
    // The low channels are v × (1 - s): 96 × (1 - 73) = -6912.
    EXPECT_EQ(Color::HSVToRGB(145, 73, 96), Color(96, -6912, -6912, 1));
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2), Color(2, 0, 0));
    // Without HDR every channel is clamped to 0..1.
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false), Color::red());
    // The result is clamped and not the inputs: (90, -6840, -6840) becomes (1, 0, 0).
    EXPECT_EQ(Color::HSVToRGB(33, 77, 90, false), Color::red());
}

TEST(ColorTest, LerpAndOperators) {
    Color from(0, 0.5f, 1, 0);
    Color to(1, 0.5f, 0, 1);
    EXPECT_EQ(Color::Lerp(from, to, 0.25f), Color(0.25f, 0.5f, 0.75f, 0.25f));
    EXPECT_EQ(Color::Lerp(from, to, 7), to);
    EXPECT_EQ(Color::Lerp(from, to, -7), from);
    // Without clamping, t = 2 goes as far again beyond `to`: red reaches 2 and blue 1 - 2 = -1.
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2), Color(2, 0.5f, -1, 2));
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f) * Color::red(), Color(0.5f, 0, 0));
    EXPECT_EQ(Color::white().WithAlpha(0.25f), Color(1, 1, 1, 0.25f));
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
}

} // namespace
} // namespace engine
