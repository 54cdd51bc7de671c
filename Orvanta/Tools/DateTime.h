#pragma once
#include <compare>
#include <cstdint>

namespace Orvanta::Tools {

// Which clock a DateTime was read from. It is carried along, never used to convert.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A date of the proleptic Gregorian calendar from year 1 to 9999 and a time of day, held as ticks of
// 100 ns since 0001-01-01 00:00:00, with its kind. Copies are cheap; comparisons look at ticks only.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    // 0001-01-01 00:00:00, unspecified.
    DateTime() = default;
    // Throws std::out_of_range naming the part when year is not 1..9999, month 1..12, day within the
    // month, hour 0..23, minute and second 0..59 or millisecond 0..999.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range when `ticks` is not 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    // 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / (3600 * TicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(ticks / (60 * TicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

private:
    struct Date {
        int year, month, day;
    };
    Date CalendarDate() const;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace Orvanta::Tools
