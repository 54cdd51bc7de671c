#pragma once
#include <chrono>

namespace engine {

// Keeps windowed frames to the target frame rate (Application::targetFrameRate; 0 or less: 60)
// by sleeping until each frame's start time. A frame that runs late moves the schedule instead of
// racing to catch up.
class FramePacer {
public:
    FramePacer();
    // Sleeps until the next frame is due; call once per frame, after presenting.
    void Wait();
    // Starts the schedule afresh (after a pause).
    void Reset();
    // Seconds per frame for `targetFrameRate`.
    static double Interval(int targetFrameRate);

private:
    std::chrono::steady_clock::time_point next;
};

} // namespace engine
