/*
 * Checks a date and time value that counts in ticks, and two helpers on it: one gives whole
 * seconds since the start of 1970, the other replaces the time of day. Parts out of range throw
 * std::out_of_range, both from the constructor and from ChangeTime.
 */
#include "Orvanta/Tools/DateTimeExt.h"
#include <gtest/gtest.h>
#include <stdexcept>

using Orvanta::Tools::DateTime;
using Orvanta::Tools::DateTimeExt;
using Orvanta::Tools::DateTimeKind;

namespace {

TEST(DateTimeExt, TotalSecondsTruncatesTowardZeroAndIgnoresTheKind) {
    EXPECT_EQ(DateTimeExt::TotalSeconds(DateTime(1970, 1, 2)), 86400);
    // This is -0.5 s, which truncates to 0, and the next line is -1.5 s, which gives -1. Rounding
    // down would give -1 and -2.
    EXPECT_EQ(DateTimeExt::TotalSeconds(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0);
    EXPECT_EQ(DateTimeExt::TotalSeconds(DateTime(1969, 12, 31, 23, 59, 58, 500)), -1);
    EXPECT_EQ(DateTimeExt::TotalSeconds(DateTime(1970, 1, 1, 0, 0, 0, 999, DateTimeKind::Utc)), 0);
    // No time zone shift is applied to a local time: the result is exactly 11017 days × 86400.
    EXPECT_EQ(DateTimeExt::TotalSeconds(DateTime(2000, 3, 1, 0, 0, 0, 0, DateTimeKind::Local)), 951868800);
    EXPECT_EQ(DateTimeExt::TotalSeconds(DateTime(1, 1, 1)), -62135596800);
    EXPECT_EQ(DateTimeExt::TotalSeconds(DateTime(9999, 12, 31, 23, 59, 59, 999)), 253402300799);
}

TEST(DateTimeExt, ChangeTimeKeepsTheDateAndKind) {
    const DateTime changed =
        DateTimeExt::ChangeTime(DateTime(2024, 2, 29, 23, 1, 2, 3, DateTimeKind::Local), 7, 8, 9, 10);
    EXPECT_EQ(changed, DateTime(2024, 2, 29, 7, 8, 9, 10));
    // The kind is checked by itself, not left to the equality above.
    EXPECT_EQ(changed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(changed.Year(), 2024);
    EXPECT_EQ(changed.Month(), 2);
    EXPECT_EQ(changed.Day(), 29);
    EXPECT_EQ(changed.Hour(), 7);
    EXPECT_EQ(changed.Minute(), 8);
    EXPECT_EQ(changed.Second(), 9);
    EXPECT_EQ(changed.Millisecond(), 10);
}

TEST(DateTimeExt, OutOfRangePartsAreRefusedNamingThePart) {
    // The base date is valid, so a refusal below can only come from the new time parts.
    const DateTime day(2023, 2, 28, 12, 0, 0, 0, DateTimeKind::Utc);
    struct Case {
        int hours, minutes, seconds, milliseconds;
        const char* part;
    };
    // Each case breaks a single part, by one step past its range (0..23, 0..59 or 0..999), so the
    // message must name that part.
    for (const Case& c : {Case{24, 0, 0, 0, "hour"}, Case{-1, 0, 0, 0, "hour"}, Case{0, 60, 0, 0, "minute"},
                          Case{0, 0, 60, 0, "second"}, Case{0, 0, 0, 1000, "millisecond"},
                          Case{0, 0, 0, -1, "millisecond"}}) {
        try {
            DateTimeExt::ChangeTime(day, c.hours, c.minutes, c.seconds, c.milliseconds);
            // Reached only when nothing was thrown. ADD_FAILURE records this and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted " << c.part;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
    // 2023 is no leap year, while 2024 below is, so the same day is accepted there. Years run from
    // 1 to 9999.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

TEST(DateTimeExt, PartsComeBackFromTicksAcrossTheCalendar) {
    // The dates sit at the edges of the leap rules: 1600 divides by 400 and has a 29 February,
    // 1900 does not and ends at the 28th, and 31 December 2000 is day 366.
    for (const auto& [y, m, d] : {std::tuple{1, 1, 1},
                                  {1600, 2, 29},
                                  {1900, 2, 28},
                                  {1969, 12, 31},
                                  {1970, 1, 1},
                                  {2000, 12, 31},
                                  {9999, 12, 31}}) {
        // The last millisecond of the day is used, so rounding up in the conversion would spill
        // into the next date.
        const DateTime value(y, m, d, 23, 59, 59, 999);
        EXPECT_EQ(DateTime(value.Ticks()).Year(), y);
        EXPECT_EQ(value.Month(), m);
        EXPECT_EQ(value.Day(), d);
        EXPECT_EQ(value.Millisecond(), 999);
    }
}

} // namespace
