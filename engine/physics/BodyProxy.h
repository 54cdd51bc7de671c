#pragma once
#include "engine/math/Matrix4x4.h"
#include <btBulletDynamicsCommon.h>
#include <vector>

namespace engine {

struct ColliderProxy;
class Rigidbody;

// The world's side of a Rigidbody: a Bullet body whose compound shape holds the solid colliders;
// its trigger colliders are Bullet objects of their own that follow their transforms.
struct BodyProxy {
    BodyProxy(Rigidbody& r, int number)
        : rb(&r), owner(number), body(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &compound)) {}
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    Rigidbody* rb;
    int owner;
    btCompoundShape compound{false, 0};
    btRigidBody body;
    std::vector<ColliderProxy*> solids; // the compound's children while the body is in the world
    std::vector<ColliderProxy*> triggers;
    Matrix4x4 seen;
    bool poseKnown = false;
    bool enabled = false; // between AddBody and RemoveBody
    bool inWorld = false;
    int bodyIndex = -1; // in BodyMirror::bodies while inWorld
    bool solidsOnOwnObject = true; // no solid collider sits on an object below the body's
    // A kinematic body at rest (DynamicsWorld): its broadphase bounds are those of its pose and
    // compound now; and the velocities Bullet derives for staying at restPose for restStep.
    bool boundsCurrent = false;
    bool restKnown = false;
    btScalar restStep = 0;
    btTransform restPose;
    btVector3 restLinear;
    btVector3 restAngular;
};

} // namespace engine
