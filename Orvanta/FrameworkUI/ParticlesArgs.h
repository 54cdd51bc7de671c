#pragma once
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include <span>

namespace Orvanta::FrameworkUI {

// The start and end data of one screen-particles flight, for subclasses of UIBaseParticles to carry.
// It refers to the caller's arrays (no copies), which must outlive it.
struct ParticlesArgs {
    ParticlesArgs(std::span<const engine::Vector3> startPos, std::span<const engine::Vector3> endPos,
                  std::span<const engine::Color32> startColors, std::span<const engine::Color32> endColors)
        : StartPos(startPos), EndPos(endPos), StartColors(startColors), EndColors(endColors) {}

    // The number of start positions.
    int ParticlesCount() const { return static_cast<int>(StartPos.size()); }

    const std::span<const engine::Vector3> StartPos;
    const std::span<const engine::Vector3> EndPos;
    const std::span<const engine::Color32> StartColors;
    const std::span<const engine::Color32> EndColors;
};

} // namespace Orvanta::FrameworkUI
