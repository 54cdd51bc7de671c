#pragma once
#include <cstdint>

namespace engine {

// The frame clocks, advanced once per frame by the Engine (step 1). Seconds; clocks kept in double.
class Time {
public:
    // Game seconds of this frame: the real step (capped at maximumDeltaTime) × timeScale. Inside
    // physics ticks it is fixedDeltaTime.
    static float deltaTime() { return static_cast<float>(inFixedStep ? fixedStep : delta); }
    // The real step of this frame, capped at maximumDeltaTime, ignoring timeScale.
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta); }
    // Game seconds since start-up: the sum of deltaTime.
    static double time() { return gameTime; }
    // The sum of unscaledDeltaTime.
    static double unscaledTime() { return unscaledClock; }
    // Real seconds since start-up, uncapped and unscaled (the virtual clock's steps in tests).
    static double realtimeSinceStartup() { return realtime; }
    static float timeScale() { return scale; }
    // 0 pauses game time (frame ticks still run, with deltaTime 0); negative values are refused.
    static void SetTimeScale(float timeScale);
    // The physics step: 0.02 s of game time.
    static float fixedDeltaTime() { return static_cast<float>(fixedStep); }
    static constexpr double fixedStep = 0.02;
    static constexpr double maximumDeltaTime = 1.0 / 3.0;
    // Frames begun since start-up (1 during the first frame).
    static std::uint64_t frameCount() { return frames; }
    // True inside physics ticks (step 3).
    static bool inFixedTimeStep() { return inFixedStep; }

private:
    friend class Engine;

    inline static double delta = 0;
    inline static double unscaledDelta = 0;
    inline static double gameTime = 0;
    inline static double unscaledClock = 0;
    inline static double realtime = 0;
    inline static float scale = 1;
    inline static std::uint64_t frames = 0;
    inline static bool inFixedStep = false;
};

} // namespace engine
