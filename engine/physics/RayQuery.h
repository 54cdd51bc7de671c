#pragma once
#include "engine/physics/LayerMask.h"
#include <btBulletCollisionCommon.h>

namespace engine {

struct ColliderProxy;

// A ray cast: Bullet's broadphase finds the candidates, each collider's shape is then met exactly.
// (Bullet's own convex-cast ray tests report hits far off the shape for rays that graze an object
// whose bounds sit fattened in its dynamic tree.)
class RayQuery final : public btBroadphaseRayCallback {
public:
    // `direction` of unit length; `mask` of layers.
    RayQuery(const btVector3& origin, const btVector3& direction, btScalar length, int mask);

    bool process(const btBroadphaseProxy* proxy) override;

    const ColliderProxy* hit = nullptr; // the nearest collider hit
    btScalar best;                      // its distance, or the ray's length
    btVector3 hitNormal;

private:
    void Test(const ColliderProxy& p, const btTransform& pose);

    btVector3 origin;
    btVector3 direction;
    LayerMask layers;
};

} // namespace engine
