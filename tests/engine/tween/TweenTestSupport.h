#pragma once
#include "engine/testing/World.h"
#include "engine/tween/Tween.h"
#include <gtest/gtest.h>

namespace engine::tween_test {

// 1/8 s is exact in float, so elapsed times and eased values can be compared exactly.
constexpr double kEighth = 0.125;
constexpr double kFrame = 1.0 / 60;

// A clean engine and what the tween tests drive it with.
class TweenFixture : public ::testing::Test {
protected:
    // A tween of the float `v` (no target object) to `to` over `duration` seconds.
    static Tween FloatTween(float& v, float to, float duration) {
        float* p = &v;
        return Tween::Float(
            nullptr, [p] { return *p; }, [p](float x) { *p = x; }, to, duration);
    }
    // Steps frames of `dt` until `done()`; returns how many were run.
    template <class F> int FramesUntil(F done, double dt = kFrame, int limit = 100000) {
        int frames = 0;
        while (!done() && frames < limit) {
            world.Step(1, dt);
            ++frames;
        }
        return frames;
    }

    testing::World world;
    int calls = 0;
};

} // namespace engine::tween_test
