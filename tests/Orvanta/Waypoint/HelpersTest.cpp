/*
 * Checks that a value is carried from one range to another through its percentage, also outside
 * the range, and that the single-precision rounding of that path is kept exactly.
 */
#include "Orvanta/Helpers.h"
#include <gtest/gtest.h>

namespace {

TEST(Helpers, ToAnotherSystemValueMapsLinearlyWithoutClamping) {
    struct Case {
        float value, minFrom, maxFrom, minTo, maxTo, expected;
    };
    // 3 lies halfway between 2 and 4, so the falling range 10..0 gives 5.
    for (const Case& c :
         {Case{5, 0, 10, 0, 1, 0.5f}, Case{15, 0, 10, 0, 1, 1.5f}, Case{-5, 0, 10, 100, 200, 50},
          Case{3, 2, 4, 10, 0, 5}, Case{0.25f, 0, 1, -1, 1, -0.5f}})
        EXPECT_FLOAT_EQ(Helpers::ToAnotherSystemValue(c.value, c.minFrom, c.maxFrom, c.minTo, c.maxTo),
                        c.expected);
}

TEST(Helpers, ToAnotherSystemValueRoundsThroughThePercentageInSinglePrecision) {
    // 1 * 100 / 3 = 33.333332f, then / 100: one step below the nearest float to 1/3.
    EXPECT_EQ(Helpers::ToAnotherSystemValue(1, 0, 3, 0, 1), 0.333333313f);
    EXPECT_NE(Helpers::ToAnotherSystemValue(1, 0, 3, 0, 1), 1.0f / 3.0f);
}

} // namespace
