#pragma once
#include <string>

namespace Orvanta::Tools {

// Wall-clock timestamps and clock texts of a number of seconds.
class TimeHelper {
public:
    // Seconds from 1970-01-01 00:00:00 UTC to now (engine::WallClock), fraction kept.
    static double GetUnixTimestamp();
    // The same span in milliseconds, fraction kept.
    static double GetMillisecondsTimestamp();

    // "MM:SS" with whole hours dropped, in single precision; parts are floored (59.9 gives 00:59,
    // -5 gives 59:55) and zero-filled to two digits. Seconds that are not finite, or whose hour count
    // does not fit an int, give "00:00".
    static std::string FormatTimeWithMinutes(float currentTimer);
    // "HH:MM:SS" as above; hours may have more digits (360000 gives 100:00:00). Not finite: "00:00:00".
    static std::string FormatTimeWithHours(float currentTimer);
    // Narrowed to single precision first.
    static std::string FormatTimeWithHours(double currentTimer);
    // "MM:SS" as FormatTimeWithMinutes, with the divisions and floors in double precision.
    static std::string FormatMMSS(double currentTime);
};

} // namespace Orvanta::Tools
