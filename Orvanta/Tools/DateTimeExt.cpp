#include "Orvanta/Tools/DateTimeExt.h"

namespace Orvanta::Tools {

DateTime DateTimeExt::ChangeTime(const DateTime& dateTime, int hours, int minutes, int seconds,
                                 int milliseconds) {
    return DateTime(dateTime.Year(), dateTime.Month(), dateTime.Day(), hours, minutes, seconds, milliseconds,
                    dateTime.Kind());
}

std::int64_t DateTimeExt::TotalSeconds(const DateTime& dateTime) {
    // Through double, as a span's total seconds; the conversion back truncates toward zero.
    const double seconds =
        static_cast<double>(dateTime.Ticks() - DateTime::UnixEpoch().Ticks()) / DateTime::TicksPerSecond;
    return static_cast<std::int64_t>(seconds);
}

} // namespace Orvanta::Tools
