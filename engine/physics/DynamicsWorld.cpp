#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/CollisionGroups.h"
#include <cstring>

namespace engine {

namespace {

BodyProxy* KinematicBodyOf(const btCollisionObject& object) {
    if (object.getUserIndex2() != BodyObject || !object.isKinematicObject()) return nullptr;
    return static_cast<BodyProxy*>(object.getUserPointer());
}

bool SameVector(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row)
        if (!SameVector(a.getBasis()[row], b.getBasis()[row])) return false;
    return SameVector(a.getOrigin(), b.getOrigin());
}

// Bullet's btRigidBody::saveKinematicState, which derives the velocities from the pose the body left
// and the one it is at. For a body that stays where it was when they were last derived they are
// the same again.
void SaveKinematicState(btRigidBody& body, BodyProxy& b, btScalar timeStep) {
    if (timeStep == 0) return;
    const btTransform& pose = body.getWorldTransform();
    const bool still = SamePose(body.getInterpolationWorldTransform(), pose);
    if (still && b.restKnown && b.restStep == timeStep && SamePose(b.restPose, pose)) {
        if (!SameVector(body.getLinearVelocity(), b.restLinear)) body.setLinearVelocity(b.restLinear);
        if (!SameVector(body.getAngularVelocity(), b.restAngular)) body.setAngularVelocity(b.restAngular);
        body.setInterpolationLinearVelocity(b.restLinear);
        body.setInterpolationAngularVelocity(b.restAngular);
        return;
    }
    body.saveKinematicState(timeStep);
    b.restKnown = still;
    if (!still) return;
    b.restPose = pose;
    b.restStep = timeStep;
    b.restLinear = body.getLinearVelocity();
    b.restAngular = body.getAngularVelocity();
}

} // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, LayerBroadphase* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), broadphase(*broadphase) {}

// Bullet's loop over the active objects, in its order (the broadphase's stage lists follow it).
void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        BodyProxy* body = KinematicBodyOf(*object);
        if (body && body->boundsCurrent) {
            broadphase.KeepBounds(object->getBroadphaseHandle(), m_dispatcher1);
            continue;
        }
        updateSingleAabb(object);
        if (body) body->boundsCurrent = true;
    }
}

// Bodies become kinematic or dynamic only out of the world (BodyMirror rebuilds them), so the
// moving bodies' list holds every kinematic one.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.getActivationState() == ISLAND_SLEEPING) continue;
        if (BodyProxy* b = KinematicBodyOf(body)) SaveKinematicState(body, *b, timeStep);
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1);
}

} // namespace engine
