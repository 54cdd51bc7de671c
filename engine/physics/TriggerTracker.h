#pragma once
#include "engine/core/Ref.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace engine {

class Component;
class SceneObject;
struct ColliderProxy;

// The collider pairs that overlap after each step, and the contacts of the pairs that began to
// overlap, delivered once per pair (see PhysicsWorld).
class TriggerTracker {
public:
    TriggerTracker();

    // Reads the overlapping pairs from the step's contact manifolds; new ones wait for Deliver.
    void Collect(btCollisionDispatcher& dispatcher);
    // Runs the contacts of the new pairs, collider A's side first.
    void Deliver();
    // Forgets the pairs of a collider that leaves the world, so that it is reported again on return.
    void Forget(const ColliderProxy& p);
    void Clear();

private:
    struct Pair {
        std::uint64_t key; // older collider's id in the high half
        ColliderProxy* a;  // null once either collider left the world
        ColliderProxy* b;
    };
    static bool KeyLess(const Pair& x, const Pair& y) { return x.key < y.key; }

    void AddPair(ColliderProxy* ca, ColliderProxy* cb);
    void AppendTargets(const SceneObject& object);
    void DeliverSide(std::size_t index, bool firstSide);

    std::vector<Pair> previous; // overlapping pairs after the last step, by key
    std::vector<Pair> current;
    std::vector<Pair> entered; // new pairs of the last step, to deliver
    std::vector<Ref<Component>> targets;
};

} // namespace engine
