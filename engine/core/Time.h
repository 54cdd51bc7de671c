#pragma once
#include <cstdint>

namespace engine {

// The frame clocks, advanced once per frame by the Engine (step 1). Seconds; clocks kept in double.
class Time {
public:
    // Game seconds of this frame: the real step (capped at maximumDeltaTime) × timeScale. Inside
    // physics ticks it is fixedDeltaTime.
    static float deltaTime();
    // The real step of this frame, capped at maximumDeltaTime, ignoring timeScale.
    static float unscaledDeltaTime();
    // Game seconds since start-up: the sum of deltaTime.
    static double time();
    // The sum of unscaledDeltaTime.
    static double unscaledTime();
    // Real seconds since start-up, uncapped and unscaled (the virtual clock's steps in tests).
    static double realtimeSinceStartup();
    static float timeScale();
    // 0 pauses game time (frame ticks still run with deltaTime 0); negative values are refused.
    static void SetTimeScale(float scale);
    // The physics step: 0.02 s of game time.
    static float fixedDeltaTime();
    static constexpr double maximumDeltaTime = 1.0 / 3.0;
    // Frames begun since start-up (1 during the first frame).
    static std::uint64_t frameCount();
    // True inside physics ticks (step 3).
    static bool inFixedTimeStep();

private:
    friend class Engine;
};

} // namespace engine
