#pragma once
#include <chrono>

namespace engine {

// Where the frame's real elapsed time comes from. The engine asks once per frame, at step 1.
class Clock {
public:
    virtual ~Clock();
    // Real seconds since the previous frame (the first call: since the clock was made or reset).
    virtual double NextFrameDelta() = 0;
};

// A virtual clock: every frame lasts exactly `step` seconds and nothing sleeps (tests, headless runs).
class FixedClock final : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60) : frameStep(step) {}
    double NextFrameDelta() override { return frameStep; }
    double step() const { return frameStep; }
    void SetStep(double step) { frameStep = step; }

private:
    double frameStep;
};

// The wall clock (windowed driver); the driver paces frames, this only measures them.
class RealClock final : public Clock {
public:
    RealClock() : last(std::chrono::steady_clock::now()) {}
    double NextFrameDelta() override;

private:
    std::chrono::steady_clock::time_point last;
};

} // namespace engine
