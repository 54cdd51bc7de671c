#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/ProxyPool.h"
#include <btBulletDynamicsCommon.h>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class TriggerTracker;

// The Bullet world as a mirror of the scene's colliders and rigid bodies: which Bullet object stands
// for which component, kept in step with their transforms and settings (see PhysicsWorld).
class BodyMirror {
public:
    // `gravity` is the world's, read whenever a body's gravity is set.
    BodyMirror(TriggerTracker& triggers, const Vector3& gravity);
    BodyMirror(const BodyMirror&) = delete;
    BodyMirror& operator=(const BodyMirror&) = delete;

    // One fixed step: read the moved transforms, simulate, write the dynamic poses back.
    void Step(double dt);
    // The world's gravity changed.
    void GravityChanged();
    void ClearPending();

    BodyProxy& BodyOf(Rigidbody& rb);
    BodyProxy* ResolveBody(const Collider& c);

    void Attach(ColliderProxy& p, BodyProxy* b);
    void Detach(ColliderProxy& p);
    void Leave(ColliderProxy& p);
    void Reshape(ColliderProxy& p);
    void RemoveSingle(ColliderProxy& p);
    void RemoveBodyObject(BodyProxy& b);
    void RebuildBody(BodyProxy& b);
    void ApplySettings(BodyProxy& b);
    void ProcessPending();

    btCollisionDispatcher& collisionDispatcher() { return dispatcher; }
    LayerBroadphase& overlapBroadphase() { return broadphase; }

    std::vector<ColliderProxy*> singles; // colliders that are Bullet objects in the world
    std::vector<BodyProxy*> bodies;      // bodies in the world
    std::vector<ColliderProxy*> rehome;  // colliders to attach afresh before the next step
    std::vector<BodyProxy*> rebuild;     // bodies to rebuild before the next step
    std::vector<Collider*> scratch;
    ProxyPool<ColliderProxy> colliderPool;
    ProxyPool<BodyProxy> bodyPool;
    int simulatedBodies = 0; // enabled bodies
    int childColliders = 0;  // compound children of bodies in the world

private:
    static btTransform ColliderPose(const ColliderProxy& p, const Matrix4x4& m);
    static btTransform BodyPose(const BodyProxy& b);
    static int SingleGroup(const ColliderProxy& p);
    static btTransform ChildPose(const btTransform& bodyPose, const ColliderProxy& p);

    void InsertSingle(ColliderProxy& p);
    btVector3 InertiaOf(const BodyProxy& b, float mass) const;
    void ApplyGravity(BodyProxy& b);
    void NoteParent(ColliderProxy& p);
    void Place(ColliderProxy& p, const Matrix4x4& m, bool reshape, bool bounds);
    void SyncSingle(ColliderProxy& p);
    void SyncBody(BodyProxy& b);
    void WriteDynamicPoses();

    TriggerTracker& triggers;
    const Vector3& gravity;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    LayerBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    int nextOwner = 1;
};

} // namespace engine
