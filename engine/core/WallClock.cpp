#include "engine/core/WallClock.h"
#include <chrono>

namespace engine {

double WallClock::UnixMilliseconds() {
    if (frozen) return frozenAt;
    // The system clock counts from the Unix epoch (guaranteed since C++20).
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

void WallClock::Freeze(double unixMilliseconds) {
    frozen = true;
    frozenAt = unixMilliseconds;
}

void WallClock::Advance(double milliseconds) {
    if (frozen) frozenAt += milliseconds;
}

void WallClock::Release() {
    frozen = false;
    frozenAt = 0;
}

} // namespace engine
