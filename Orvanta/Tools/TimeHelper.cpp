#include "Orvanta/Tools/TimeHelper.h"
#include "engine/core/WallClock.h"
#include <cmath>

namespace Orvanta::Tools {

namespace {

struct ClockParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// floor(x) as an int; false when that is not representable (NaN, infinities, huge values), where a
// plain conversion would be undefined.
template <class Real> bool FloorToInt(Real x, int& out) {
    const Real floored = std::floor(x);
    // Both bounds are powers of two, exact in float and double.
    if (!(floored >= Real(-2147483648.0) && floored < Real(2147483648.0))) return false;
    out = static_cast<int>(floored);
    return true;
}

bool SplitSingle(float t, ClockParts& parts) {
    if (!FloorToInt(t / 3600.0f, parts.hours)) return false;
    t = t - static_cast<float>(parts.hours) * 3600.0f;
    if (!FloorToInt(t / 60.0f, parts.minutes)) return false;
    return FloorToInt(t - static_cast<float>(parts.minutes) * 60.0f, parts.seconds);
}

// The products are taken in single precision and added in double, as the text has always been made.
bool SplitDouble(double t, ClockParts& parts) {
    if (!FloorToInt(t / 3600.0, parts.hours)) return false;
    t = t + static_cast<double>(static_cast<float>(parts.hours) * -3600.0f);
    if (!FloorToInt(t / 60.0, parts.minutes)) return false;
    return FloorToInt(t + static_cast<double>(static_cast<float>(parts.minutes) * -60.0f), parts.seconds);
}

void AppendPart(std::string& text, int value) {
    if (value <= 9) text += '0';
    text += std::to_string(value);
}

std::string Join(const ClockParts& parts, bool withHours) {
    std::string text;
    if (withHours) {
        AppendPart(text, parts.hours);
        text += ':';
    }
    AppendPart(text, parts.minutes);
    text += ':';
    AppendPart(text, parts.seconds);
    return text;
}

} // namespace

double TimeHelper::GetUnixTimestamp() {
    return engine::WallClock::UnixMilliseconds() / 1000.0;
}

double TimeHelper::GetMillisecondsTimestamp() {
    return engine::WallClock::UnixMilliseconds();
}

std::string TimeHelper::FormatTimeWithMinutes(float currentTimer) {
    ClockParts parts;
    if (!SplitSingle(currentTimer, parts)) parts = {};
    return Join(parts, false);
}

std::string TimeHelper::FormatTimeWithHours(float currentTimer) {
    ClockParts parts;
    if (!SplitSingle(currentTimer, parts)) parts = {};
    return Join(parts, true);
}

std::string TimeHelper::FormatTimeWithHours(double currentTimer) {
    return FormatTimeWithHours(static_cast<float>(currentTimer));
}

std::string TimeHelper::FormatMMSS(double currentTime) {
    ClockParts parts;
    if (!SplitDouble(currentTime, parts)) parts = {};
    return Join(parts, false);
}

} // namespace Orvanta::Tools
