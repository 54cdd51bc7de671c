#pragma once
#include "engine/physics/LayerMask.h"
#include <array>
#include <cstdint>

namespace engine {

// Which physics layers meet which. Colliders on two layers that do not meet never pair: no trigger
// contact between them, and Bullet tests no collision for them. Every pair of layers meets until the
// project says otherwise (its settings, PhysicsSettings; or Physics::IgnoreLayerCollision).
// A body's solid colliders share its Bullet object: they pair with a collider when any of them meets
// its layer, and the trigger contacts among them are then checked one collider at a time.
// A change counts at once for trigger contacts of pairs Bullet tests; a pair it kept apart before the
// change is tested once its two colliders begin to overlap anew.
class LayerCollisionMatrix {
public:
    static bool Meet(int layerA, int layerB) {
        return InRange(layerA) && InRange(layerB) ? (rows[layerA] >> layerB & 1u) != 0 : true;
    }
    // Sets both directions; layers outside 0..31 are ignored.
    static void SetMeet(int layerA, int layerB, bool meet);
    // The layers `layer` meets, one bit each (every layer for one outside 0..31).
    static std::uint32_t LayersMeeting(int layer) { return InRange(layer) ? rows[layer] : ~0u; }
    // Every pair meets again (tests).
    static void Reset();

private:
    static bool InRange(int layer) { return layer >= 0 && layer < LayerMask::layerCount; }
    static std::array<std::uint32_t, LayerMask::layerCount> rows;
};

} // namespace engine
