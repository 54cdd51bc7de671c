/*
 * Keeps one 32-bit row per layer, where bit n tells whether it meets layer n; all bits start set.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

namespace {

constexpr std::array<std::uint32_t, LayerMask::layerCount> AllMeet() {
    std::array<std::uint32_t, LayerMask::layerCount> all{};
    for (std::uint32_t& row : all)
        row = ~0u;
    return all;
}

} // namespace

std::array<std::uint32_t, LayerMask::layerCount> LayerCollisionMatrix::rows = AllMeet();

void LayerCollisionMatrix::SetMeet(int layerA, int layerB, bool meet) {
    if (!InRange(layerA) || !InRange(layerB)) return;
    // Both rows are written because Meet reads just one: parting 8 and 10 clears bit 10 in row 8
    // and bit 8 in row 10.
    auto set = [meet](std::uint32_t& row, int bit) { row = meet ? row | (1u << bit) : row & ~(1u << bit); };
    set(rows[layerA], layerB);
    set(rows[layerB], layerA);
}

void LayerCollisionMatrix::Reset() {
    rows = AllMeet();
}

} // namespace engine
