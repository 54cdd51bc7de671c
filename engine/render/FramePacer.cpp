/*
 * Spaces frames by advancing a due time one interval per call and sleeping until it.
 */
#include "engine/render/FramePacer.h"
#include "engine/core/Application.h"
#include <thread>

namespace engine {

FramePacer::FramePacer() : next(std::chrono::steady_clock::now()) {}

double FramePacer::Interval(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
}

void FramePacer::Reset() {
    next = std::chrono::steady_clock::now();
}

void FramePacer::Wait() {
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(Interval(Application::targetFrameRate())));
    next += interval;
    const auto now = Clock::now();
    // At 60 frames per second the interval is about 16.7 ms: 10 ms late keeps the schedule and
    // returns without sleeping, 20 ms late restarts it.
    if (next < now - interval) {
        next = now; // more than a frame behind: start again from now
        return;
    }
    std::this_thread::sleep_until(next);
}

} // namespace engine
