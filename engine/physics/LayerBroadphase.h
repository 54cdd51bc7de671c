#pragma once
#include <btBulletCollisionCommon.h>
#include <cstdint>

namespace engine {

// Bullet's two-tree broadphase (moving objects in one tree, resting ones in the other), which also
// reads the layer collision matrix. When an object moves, Bullet walks both trees for new pairs; the
// walk of the moving tree is skipped when the object's layers meet none of the layers in that tree,
// e.g. a swarm of bullets on a layer that does not meet itself, flying past resting colliders. The
// pairs found are the same: the pair filter would reject every pair the skipped walk could find.
//
// The layers of the moving tree are read in BeginStep and kept up to date as objects join it until
// EndStep; outside a step (layers may change then), and in a step where no layer meets none of
// them, nothing is skipped.
class LayerBroadphase final : public btDbvtBroadphase {
public:
    void BeginStep();
    void EndStep();
    // setAabb with the bounds the object already has (it did not move or change): all Bullet does
    // then is count the update and file the object under the current stage, in the moving tree.
    void KeepBounds(btBroadphaseProxy* proxy, btDispatcher* dispatcher);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    static std::uint32_t LayersOf(const btBroadphaseProxy& proxy);
    // Bullet's stage lists: doubly linked, new entries first.
    void Unlink(btDbvtProxy& proxy);
    void LinkFirst(btDbvtProxy& proxy);

    std::uint32_t movingLayers = 0; // of the objects in the moving tree, while `stepping`
    bool stepping = false;
};

} // namespace engine
