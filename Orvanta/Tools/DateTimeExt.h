#pragma once
#include "Orvanta/Tools/DateTime.h"
#include <cstdint>

namespace Orvanta::Tools {

// Operations on DateTime values.
class DateTimeExt {
public:
    // The same year, month, day and kind as `dateTime` at the given time of day. Throws
    // std::out_of_range for parts outside their ranges (see DateTime).
    static DateTime ChangeTime(const DateTime& dateTime, int hours, int minutes, int seconds,
                               int milliseconds);
    // Whole seconds from 1970-01-01 00:00:00 to `dateTime`, truncated toward zero; the kind is not
    // converted (a local time counts as if it were UTC).
    static std::int64_t TotalSeconds(const DateTime& dateTime);
};

} // namespace Orvanta::Tools
