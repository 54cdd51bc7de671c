#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include <functional>
#include <string>

// Small numeric helpers shared by the library and the game.
class Helpers {
public:
    // Maps `value` linearly from [minFrom, maxFrom] to [minTo, maxTo], in single precision and without
    // clamping, as ((value - minFrom) * 100 / (maxFrom - minFrom)) * (maxTo - minTo) / 100 + minTo.
    // An empty source range (minFrom == maxFrom) gives a non-finite result.
    static float ToAnotherSystemValue(float value, float minFrom, float maxFrom, float minTo, float maxTo);

    // The noun form that goes with the count `n` in the three-form plural of Russian: `form1` for
    // 1, 21, 101, ...; `form2` for 2-4, 22-24, ...; `form3` for 0, 5-20, 25-30, ... and 11-19 of every
    // hundred. The sign of `n` is ignored.
    static std::string PluralForm(int n, const std::string& form1, const std::string& form2,
                                  const std::string& form3);

    // Scene helpers.
    // Draws `r`'s edges as one-frame debug lines of colour `c` in the plane z = 0 (engine::DebugLines),
    // in this order: bottom, top, right, left.
    static void DrawRectangle(engine::Rect r, engine::Color c);
    // The squared distance between `a` and `b` in the XY plane (no square root).
    static float DistanceXY(engine::Vector3 a, engine::Vector3 b);
    // The squared distance between `a` and `b` in the XZ plane (no square root).
    static float DistanceXZ(engine::Vector3 a, engine::Vector3 b);
    // A routine that waits for the end of the current frame, then calls `action` once. Start it on a
    // component of the caller's choice.
    static engine::Routine ActionAfterEndFrame(std::function<void()> action);
    // `aMax` if `aValue` is greater than `aMax`, else `aMin` if it is less than `aMin`, else `aValue`:
    // the upper bound is tested first, so Clamp(5, 10, 0) is 0.
    template <class T> static T Clamp(T aValue, T aMin, T aMax) {
        if (aMax < aValue) return aMax;
        if (aValue < aMin) return aMin;
        return aValue;
    }
};
