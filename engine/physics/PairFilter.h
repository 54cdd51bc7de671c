#pragma once
#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include <btBulletCollisionCommon.h>
#include <cstdint>

namespace engine {

// Bullet's pair test: the masks, never two parts of one body, and the layer collision matrix.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        const int ownerA = objectA->getUserIndex();
        if (ownerA != 0 && ownerA == objectB->getUserIndex()) return false;
        return (LayersOf(*objectA) & MeetingOf(*objectB)) != 0;
    }

    // The layers of an object's colliders, one bit each (a body's compound may hold several).
    static std::uint32_t LayersOf(const btCollisionObject& object) {
        if (object.getUserIndex2() == ColliderObject)
            return Bit(static_cast<const ColliderProxy*>(object.getUserPointer())->object->layer());
        std::uint32_t layers = 0;
        for (const ColliderProxy* p : static_cast<const BodyProxy*>(object.getUserPointer())->solids)
            layers |= Bit(p->object->layer());
        return layers;
    }
    // The layers any collider of the object meets.
    static std::uint32_t MeetingOf(const btCollisionObject& object) {
        if (object.getUserIndex2() == ColliderObject)
            return LayerCollisionMatrix::LayersMeeting(
                static_cast<const ColliderProxy*>(object.getUserPointer())->object->layer());
        std::uint32_t meeting = 0;
        for (const ColliderProxy* p : static_cast<const BodyProxy*>(object.getUserPointer())->solids)
            meeting |= LayerCollisionMatrix::LayersMeeting(p->object->layer());
        return meeting;
    }
    // A layer outside 0..31 is in no set but meets every layer.
    static std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < LayerMask::layerCount ? 1u << layer : ~0u;
    }
};

} // namespace engine
