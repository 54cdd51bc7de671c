/*
 * Measures frames with the monotonic steady_clock; one reading ends a delta and starts the next.
 */
#include "engine/core/Clock.h"

namespace engine {

Clock::~Clock() = default;

double RealClock::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

} // namespace engine
