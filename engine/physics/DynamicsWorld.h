#pragma once
#include "engine/physics/LayerBroadphase.h"
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world, minus the work it redoes every step for a kinematic body at rest (most
// of a level's bodies wait for their turn): its bounds and its velocities, both computed from a pose
// that has not changed, are kept instead of computed again. What Bullet sees is the same.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, LayerBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    LayerBroadphase& broadphase;
};

} // namespace engine
