/*
 * Finds collider pairs that began to touch and tells the components on both sides once. Collect
 * turns the contact manifolds of a step into a sorted list of pairs without repeats and queues
 * those absent from the previous step's list. Deliver then runs the queue, and handlers may take
 * colliders out of the world while it does. Forget therefore blanks queued pairs instead of
 * erasing them, which keeps the indexes used by Deliver valid.
 */
#include "engine/physics/TriggerTracker.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include <algorithm>

namespace engine {

namespace {

ColliderProxy* ColliderAt(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex2() == ColliderObject)
        return static_cast<ColliderProxy*>(object->getUserPointer());
    const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
    // A body's contact names its collider by child index. An index outside the compound gives
    // null, which AddPair drops.
    if (childIndex < 0 || childIndex >= body->compound.getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(body->compound.getChildShape(childIndex)->getUserPointer());
}

} // namespace

TriggerTracker::TriggerTracker() {
    previous.reserve(256);
    current.reserve(256);
    entered.reserve(256);
    targets.reserve(64);
}

void TriggerTracker::Collect(btCollisionDispatcher& dispatcher) {
    current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // Cheap early exit: the group bits of both objects are merged, and without a trigger bit
        // in either the contact points need no look.
        int groups = a->getBroadphaseHandle()->m_collisionFilterGroup |
                     b->getBroadphaseHandle()->m_collisionFilterGroup;
        if (!(groups & TriggerGroups)) continue;
        // Two colliders of their own make one pair whatever the contact; a body's contacts name
        // its colliders one by one, often the same one several times in a row.
        const bool singles = a->getUserIndex2() == ColliderObject && b->getUserIndex2() == ColliderObject;
        const ColliderProxy* lastA = nullptr;
        const ColliderProxy* lastB = nullptr;
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            // Bullet also keeps contact points for shapes that are near but still apart; a
            // positive distance marks those.
            if (point.getDistance() > 0) continue;
            ColliderProxy* ca = ColliderAt(a, point.m_index0);
            ColliderProxy* cb = ColliderAt(b, point.m_index1);
            if (ca == lastA && cb == lastB) continue;
            lastA = ca;
            lastB = cb;
            AddPair(ca, cb);
            if (singles) break;
        }
    }
    // Sorting brings repeats of a pair together for unique, and gives the order binary_search
    // relies on when this list serves as previous in the next step.
    std::sort(current.begin(), current.end(), KeyLess);
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  current.end());
    // New pairs are appended without clearing the queue, so those of several steps can wait for
    // one Deliver.
    for (const Pair& pair : current)
        if (!std::binary_search(previous.begin(), previous.end(), pair, KeyLess)) entered.push_back(pair);
    // Swapping reuses both buffers; the old list left in current is cleared at the next Collect.
    previous.swap(current);
}

// A pair of touching colliders counts when at least one is a trigger and their layers meet.
void TriggerTracker::AddPair(ColliderProxy* ca, ColliderProxy* cb) {
    if (!ca || !cb || ca == cb) return;
    if (!ca->collider->isTrigger() && !cb->collider->isTrigger()) return;
    if (!LayerCollisionMatrix::Meet(ca->object->layer(), cb->object->layer())) return;
    // With the lower id first, a pair has one key whichever way round Bullet reports it: ids 7 and
    // 3 give 3 in the high half and 7 in the low half, just as 3 and 7 do.
    if (ca->id > cb->id) std::swap(ca, cb);
    current.push_back({static_cast<std::uint64_t>(ca->id) << 32 | cb->id, ca, cb});
}

void TriggerTracker::Deliver() {
    for (std::size_t i = 0; i < entered.size(); ++i) {
        DeliverSide(i, true);
        DeliverSide(i, false);
    }
    entered.clear();
}

void TriggerTracker::Forget(const ColliderProxy& p) {
    // Erasing keeps the remaining pairs in key order, as the binary search needs.
    std::erase_if(previous, [&p](const Pair& pair) { return pair.a == &p || pair.b == &p; });
    for (Pair& pair : entered)
        if (pair.a == &p || pair.b == &p) pair.a = pair.b = nullptr;
}

void TriggerTracker::Clear() {
    previous.clear();
    current.clear();
    entered.clear();
    targets.clear();
}

void TriggerTracker::AppendTargets(const SceneObject& object) {
    for (const auto& c : object.components())
        targets.emplace_back(c.get());
}

// Runs `self`'s side of entered pair `index`; stops when either collider leaves the world.
void TriggerTracker::DeliverSide(std::size_t index, bool firstSide) {
    const Pair& pair = entered[index];
    if (!pair.a || !pair.b) return;
    ColliderProxy& self = firstSide ? *pair.a : *pair.b;
    Collider& other = *(firstSide ? pair.b : pair.a)->collider;
    // The targets are gathered before any handler runs, so a handler that adds or removes
    // components does not disturb the loop.
    targets.clear();
    const SceneObject& object = *self.object;
    AppendTargets(object);
    // A collider on a child object also reports to the components on its body's object. When both
    // are the same object, it is not listed twice.
    if (self.body && &self.body->rb->sceneObject() != &object) AppendTargets(self.body->rb->sceneObject());
    for (const Ref<Component>& target : targets) {
        // Looked up again before each call, because the previous handler may have led to Forget
        // blanking this pair.
        if (!entered[index].a || !entered[index].b) return;
        if (Component* c = target.Get()) ComponentHooks::TriggerContact(*c, other);
    }
}

} // namespace engine
