/*
 * Checks how seconds become clock texts and how timestamps are read from a frozen wall clock. The
 * texts floor each part, the minute forms drop whole hours, and values that fit no clock fall back
 * to zero texts. Float and double inputs are compared because rounding to single precision can
 * move a value into the next second.
 */
#include "Orvanta/Tools/TimeHelper.h"
#include "engine/core/WallClock.h"
#include "engine/testing/World.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Orvanta::Tools::TimeHelper;

namespace {

TEST(TimeHelper, ClockTextsFloorEachPartAndZeroFillIt) {
    struct Case {
        float seconds;
        const char* minutes;
        const char* hours;
    };
    // -5 floors to hour -1, minute 59 and second 55, since -3600 + 3540 + 55 = -5. Hours are not
    // wrapped at a day or cut to two digits: 360000 s gives 100.
    for (const Case& c : {Case{3725.5f, "02:05", "01:02:05"}, Case{3600, "00:00", "01:00:00"},
                          Case{360000, "00:00", "100:00:00"}, Case{59.9f, "00:59", "00:00:59"},
                          Case{-5, "59:55", "0-1:59:55"}, Case{0, "00:00", "00:00:00"},
                          Case{600, "10:00", "00:10:00"}, Case{35999.9f, "59:59", "09:59:59"}}) {
        EXPECT_EQ(TimeHelper::FormatTimeWithMinutes(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(TimeHelper::FormatTimeWithHours(c.seconds), c.hours) << c.seconds;
        EXPECT_EQ(TimeHelper::FormatTimeWithHours(static_cast<double>(c.seconds)), c.hours) << c.seconds;
        EXPECT_EQ(TimeHelper::FormatMMSS(c.seconds), c.minutes) << c.seconds;
    }
}

TEST(TimeHelper, TheDoubleFormsDifferOnlyInPrecision) {
    // 59.999999 is 60 in single precision, below it in double.
    EXPECT_EQ(TimeHelper::FormatTimeWithMinutes(59.999999f), "01:00");
    EXPECT_EQ(TimeHelper::FormatMMSS(59.999999), "00:59");
    EXPECT_EQ(TimeHelper::FormatTimeWithHours(59.999999), "00:01:00") << "narrowed to float first";
}

TEST(TimeHelper, SecondsWithoutAClockValueGiveZeroTexts) {
    // 1e30 is finite and fits a float, yet its whole seconds are far outside any integer type, so
    // it is treated like infinity.
    for (double t : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e30, -1e30}) {
        EXPECT_EQ(TimeHelper::FormatTimeWithMinutes(static_cast<float>(t)), "00:00") << t;
        EXPECT_EQ(TimeHelper::FormatTimeWithHours(static_cast<float>(t)), "00:00:00") << t;
        EXPECT_EQ(TimeHelper::FormatTimeWithHours(t), "00:00:00") << t;
        EXPECT_EQ(TimeHelper::FormatMMSS(t), "00:00") << t;
    }
}

TEST(TimeHelper, TimestampsReadTheWallClockInSecondsAndMilliseconds) {
    engine::testing::World world;
    engine::WallClock::Freeze(1'700'000'000'123.5);
    EXPECT_EQ(TimeHelper::GetMillisecondsTimestamp(), 1'700'000'000'123.5);
    // The timestamp in seconds keeps the milliseconds as a fraction.
    EXPECT_DOUBLE_EQ(TimeHelper::GetUnixTimestamp(), 1'700'000'000.1235);
}

} // namespace
