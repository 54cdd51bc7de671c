/*
 * Converts between calendar dates and ticks by way of the day count of std::chrono, shifted from
 * 1970 to year 1. Both constructors throw on values out of range, so a constructed object holds
 * ticks within 0..MaxTicks and the divisions never meet a negative count. Year, Month and Day each
 * repeat the whole conversion in CalendarDate.
 */
#include "Orvanta/Tools/DateTime.h"
#include <chrono>
#include <stdexcept>
#include <string>

namespace Orvanta::Tools {

namespace {

void RequireInRange(const char* part, int value, int min, int max) {
    if (value < min || value > max)
        throw std::out_of_range("DateTime: " + std::string(part) + " " + std::to_string(value) +
                                " is not in " + std::to_string(min) + ".." + std::to_string(max));
}

// Days from 0001-01-01 to the given valid date.
std::int64_t DaysFromYearOne(int year, int month, int day) {
    using namespace std::chrono;
    // sys_days counts from 1970-01-01, so the 719,162 days before it are added: 1970-01-02 gives 1
    // + 719,162 = 719,163.
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    return date.time_since_epoch().count() + DateTime::UnixEpochTicks / DateTime::TicksPerDay;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind(kind) {
    RequireInRange("year", year, 1, 9999);
    RequireInRange("month", month, 1, 12);
    // Relies on the year and month checked above; it gives 29 for February 2024 and 28 for
    // February 2023.
    const auto lastDay =
        std::chrono::year_month_day_last{std::chrono::year{year} /
                                         std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last}
            .day();
    RequireInRange("day", day, 1, static_cast<int>(static_cast<unsigned>(lastDay)));
    RequireInRange("hour", hour, 0, 23);
    RequireInRange("minute", minute, 0, 59);
    RequireInRange("second", second, 0, 59);
    RequireInRange("millisecond", millisecond, 0, 999);
    // 01:02:03 gives (1 * 60 + 2) * 60 + 3 = 3,723. The checked parts stay below one day, so the
    // time cannot spill into the next date.
    const std::int64_t seconds = (std::int64_t{hour} * 60 + minute) * 60 + second;
    ticks = DaysFromYearOne(year, month, day) * TicksPerDay + seconds * TicksPerSecond +
            std::int64_t{millisecond} * TicksPerMillisecond;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " are not in 0.." +
                                std::to_string(MaxTicks));
}

DateTime::Date DateTime::CalendarDate() const {
    using namespace std::chrono;
    // The integer division drops the time of day. Ticks 0 gives day -719,162, which is 0001-01-01.
    const sys_days date{days{ticks / TicksPerDay - UnixEpochTicks / TicksPerDay}};
    const year_month_day ymd{date};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int DateTime::Year() const {
    return CalendarDate().year;
}

int DateTime::Month() const {
    return CalendarDate().month;
}

int DateTime::Day() const {
    return CalendarDate().day;
}

} // namespace Orvanta::Tools
