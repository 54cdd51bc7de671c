#pragma once
#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet's pair test: the masks, and never two parts of one body.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        int ownerA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
        int ownerB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
        return ownerA == 0 || ownerA != ownerB;
    }
};

} // namespace engine
