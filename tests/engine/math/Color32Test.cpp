/*
 * Pins the conversion between float colours and bytes in both directions, and the blending of byte
 * colours.
 */
#include "engine/math/Color32.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color32Test, FromColorClampsAndRounds) {
    // 0.5 × 255 = 127.5 goes up to 128, and 0.498 × 255 = 126.99 gives 127, where cutting off
    // would give 126.
    EXPECT_EQ(Color32(Color(0.5f, 0.2f, 0.498f, 1)), Color32(128, 51, 127, 255));
    EXPECT_EQ(Color32(Color(1.2f, -0.1f, 110.0f / 255, 0)), Color32(255, 0, 110, 0));
    // NaN fails every ordered comparison, so clamping has to be written so that it ends at 0.
    EXPECT_EQ(Color32(Color(std::nanf(""), 1, 1, 1)).r, 0);
    EXPECT_EQ(Color32().a, 255);
}

TEST(Color32Test, EveryByteSurvivesARoundTripThroughColor) {
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<std::uint8_t>(v);
        // Green runs backwards, so swapped channels would show.
        Color32 c(b, static_cast<std::uint8_t>(255 - v), b, b);
        EXPECT_EQ(Color32(c.ToColor()), c) << v;
    }
    EXPECT_FLOAT_EQ(Color32(51, 0, 0, 255).ToColor().r, 0.2f);
}

TEST(Color32Test, LerpBlendsEachByteWithTClamped) {
    Color32 from(0, 100, 255, 0);
    Color32 to(255, 200, 0, 255);
    EXPECT_EQ(Color32::Lerp(from, to, 0.5f), Color32(128, 150, 128, 128));
    // A tenth of 255 is 25.5, hence 26, and blue falls to 229.5, hence 230.
    EXPECT_EQ(Color32::Lerp(from, to, 0.1f), Color32(26, 110, 230, 26));
    EXPECT_EQ(Color32::Lerp(from, to, 3), to);
    EXPECT_EQ(Color32::Lerp(from, to, -3), from);
}

} // namespace
} // namespace engine
