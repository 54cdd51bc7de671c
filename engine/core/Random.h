#pragma once
#include "engine/math/Vector3.h"
#include <cstdint>

namespace engine {

// The one seedable generator of the game. Without Seed it starts from a fixed seed (0), so runs
// repeat unless the driver seeds it (e.g. from --seed or the clock).
class Random {
public:
    static void Seed(std::uint64_t seed);
    // minInclusive ≤ n < maxExclusive; minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // min ≤ x ≤ max (either order).
    static float Range(float min, float max);
    // 0 ≤ x ≤ 1.
    static float Value();
    // A uniform point in the unit ball.
    static Vector3 insideUnitSphere();
    // A uniform point on the unit sphere.
    static Vector3 onUnitSphere();
    // The next raw 64 bits.
    static std::uint64_t NextBits();
};

} // namespace engine
