/*
 * Derives the deadline from the creation time, converted from milliseconds to seconds, and
 * measures what is left against the current Unix time. The clamp in SecondsLeft keeps negative
 * values away from the formatter.
 */
#include "Orvanta/Tools/CountdownTimer.h"
#include "Orvanta/Tools/TimeHelper.h"
#include <algorithm>

namespace Orvanta::Tools {

CountdownTimer::CountdownTimer(double lifetimeSeconds, TickInterval interval)
    : Timer(TimerType::Finite, interval, lifetimeSeconds) {}

double CountdownTimer::ActionTime() const {
    return timeOfCreation / 1000.0 + lifetime;
}

std::string CountdownTimer::FormatedTime() const {
    return TimeHelper::FormatTimeWithHours(SecondsLeft());
}

double CountdownTimer::SecondsLeft() const {
    return std::max(0.0, ActionTime() - TimeHelper::GetUnixTimestamp());
}

} // namespace Orvanta::Tools
