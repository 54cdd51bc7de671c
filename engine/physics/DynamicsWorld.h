#pragma once
#include "engine/physics/LayerBroadphase.h"
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world, minus work whose result is known: for a kinematic body at rest (most of a
// level's bodies wait for their turn) its bounds and velocities, both computed from a pose that has
// not changed, are kept instead of computed again; and the steps for features our bodies never use
// (motion states, continuous collision) are left out. What Bullet computes is the same.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, LayerBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    void updateAabbs() override;
    // No body of ours has a motion state: BodyMirror writes the poses back.
    void synchronizeMotionStates() override {}

protected:
    void saveKinematicState(btScalar timeStep) override;
    // Bullet predicts every moving body's next pose here, used only for bodies with continuous
    // collision detection, which none of ours asks for; without such a body only the pose
    // prediction is left out.
    void createPredictiveContacts(btScalar timeStep) override;

private:
    LayerBroadphase& broadphase;
};

} // namespace engine
