#pragma once
#include "JsonOut.h"
#include "LevelSpec.h"
#include "Route.h"

#include <cstdint>
#include <vector>

namespace level_generator {

// A small deterministic generator for the scenery (the same seed gives the same level).
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    float Value() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFF) / float(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    std::uint32_t state;
};

// The level's decoration along its routes, in the look of its scene: fields with trees, houses and
// hills for airplanes; islands, rocks and sailing boats on the sea for ships; a river through hills,
// towns and woods for helicopters; clouds over all. `islands` are the places of shore batteries,
// which stand on islands of their own.
Json Scenery(Scene scene, const std::vector<const Route*>& routes, std::uint32_t seed,
             const std::vector<engine::Vector3>& islands);

} // namespace level_generator
