/*
 * Stores the time scale; a refused value leaves the old one.
 */
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include <cmath>
#include <string>

namespace engine {

void Time::SetTimeScale(float timeScale) {
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(timeScale >= 0) || !std::isfinite(timeScale)) {
        Log::Error("Time::SetTimeScale: " + std::to_string(timeScale) +
                   " refused; the time scale must be 0 or more");
        return;
    }
    scale = timeScale;
}

} // namespace engine
