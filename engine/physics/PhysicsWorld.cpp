/*
 * Carries changes to colliders and rigid bodies over to their Bullet counterparts and runs the
 * simulation on them. The mirror holds the proxies and the Bullet world; the trigger tracker holds
 * the overlapping pairs. Each step advances the mirror, then collects pairs from its dispatcher,
 * and handlers run later, in DeliverContacts. A proxy outlives disabling and is freed only on
 * destruction, after its links to the world are cut.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyMirror.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsAllocator.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/TriggerTracker.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float maxRayLength = 100000.0f;

} // namespace

struct PhysicsWorld::Impl {
    // The mirror is built with a reference to the tracker, so `triggers` must stay declared before
    // it: members are built in that order and destroyed in reverse.
    explicit Impl(const Vector3& gravity) : mirror(triggers, gravity) {}

    TriggerTracker triggers;
    BodyMirror mirror;
};

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders may still leave the world while the engine shuts down.
    static PhysicsWorld* const instance = [] {
        auto* world = new PhysicsWorld();
        Engine::Get().AddSystem(world);
        return world;
    }();
    return *instance;
}

PhysicsWorld::PhysicsWorld() {
    PhysicsAllocator::Install();
    // Made here, not in an initialiser list: there it would run before Install, and before
    // worldGravity, which is declared after impl, had its value.
    impl = std::make_unique<Impl>(worldGravity);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 value) {
    // GravityChanged is passed no value, so the new one is stored first.
    worldGravity = value;
    impl->mirror.GravityChanged();
}

void PhysicsWorld::Reserve(std::size_t colliders) {
    // A pair's child-algorithm and manifold arrays hold a few pointers each.
    constexpr std::size_t pairBlock = 64;
    // The steps match the allocator's size classes. For 100 colliders, each size up to 64 bytes
    // gets 200 free blocks and each from 80 to 256 gets 100 / 4 + 4 = 29.
    for (std::size_t bytes = 16; bytes <= 256; bytes += 16)
        PhysicsAllocator::Reserve(bytes, bytes <= pairBlock ? 2 * colliders : colliders / 4 + 4);
    // The solver's, islands' and pair cache's arrays: several grow through each size.
    constexpr std::size_t manyArrays = 8 * 1024;
    for (std::size_t bytes = 512; bytes <= PhysicsAllocator::largestPooled; bytes *= 2)
        PhysicsAllocator::Reserve(bytes, bytes <= manyArrays ? 16 : 4);
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl->mirror.singles.size()) + impl->mirror.childColliders;
}

// Counts enabled bodies, even one that is not in the Bullet world at the moment.
int PhysicsWorld::bodyCount() const {
    return impl->mirror.simulatedBodies;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           RaycastHit* hit) const {
    float length = direction.Magnitude();
    // The comparisons are negated so that a NaN length or distance is refused too, since every
    // comparison with NaN is false.
    if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length) ||
        !std::isfinite(origin.SqrMagnitude()))
        return false;
    float distance = std::min(maxDistance, maxRayLength);
    btVector3 from = ToBt(origin);
    // Scales by distance over length in one go: direction (0, 0, 2) with distance 10 gives a
    // factor of 5 and an end 10 units away.
    btVector3 to = ToBt(origin + direction * (distance / length));
    btVector3 unit = ToBt(direction / length);
    RayQuery callback(from, unit, distance, layerMask);
    impl->mirror.overlapBroadphase().rayTest(from, to, callback);
    if (!callback.hit) return false;
    if (hit) {
        hit->collider = callback.hit->collider;
        // `unit` has length 1, so `best` serves both as the factor along it and as the distance in
        // world units.
        hit->point = FromBt(from + unit * callback.best);
        hit->normal = FromBt(callback.hitNormal).Normalized();
        hit->distance = callback.best;
    }
    return true;
}

void PhysicsWorld::PhysicsStep(double dt) {
    impl->mirror.Step(dt);
    // Only gathers the pairs. Handlers may disable or destroy colliders, so they wait for
    // DeliverContacts, when the step is over.
    impl->triggers.Collect(impl->mirror.collisionDispatcher());
}

void PhysicsWorld::DeliverContacts() {
    impl->triggers.Deliver();
}

void PhysicsWorld::OnReset() {
    // Every component has been freed, and with it its proxy.
    impl->mirror.ClearPending();
    impl->triggers.Clear();
    SetGravity(defaultGravity);
}

// The proxy is made on the first call and reused when the collider is enabled again; a repeated
// call changes nothing.
void PhysicsWorld::AddCollider(Collider& collider) {
    BodyMirror& w = impl->mirror;
    if (!collider.proxy) collider.proxy = w.colliderPool.Make(collider);
    ColliderProxy& p = *collider.proxy;
    if (p.enabled) return;
    p.enabled = true;
    w.Attach(p, w.ResolveBody(collider));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderProxy* p = collider.proxy;
    if (!p || !p->enabled) return;
    p->enabled = false;
    impl->mirror.Leave(*p);
}

void PhysicsWorld::DestroyCollider(Collider& collider) {
    ColliderProxy* p = collider.proxy;
    // Leaving comes before Free, which runs the proxy's destructor; the world must not keep
    // pointers to it.
    impl->mirror.Leave(*p);
    impl->mirror.colliderPool.Free(p);
    collider.proxy = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool structural) {
    BodyMirror& w = impl->mirror;
    ColliderProxy& p = *collider.proxy;
    if (!p.enabled) return;
    if (structural) {
        // A trigger and a solid collider live in different places: move it over.
        BodyProxy* b = p.body;
        w.Detach(p);
        w.Attach(p, b);
        return;
    }
    // A collider with its own object in the world is reshaped alone. One that is part of a body's
    // compound needs the whole body rebuilt, as its shape affects the compound.
    if (p.inWorld) {
        w.Reshape(p);
    } else if (p.body && p.body->inWorld) {
        w.RebuildBody(*p.body);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    BodyMirror& w = impl->mirror;
    BodyProxy& b = w.BodyOf(body);
    if (b.enabled) return;
    b.enabled = true;
    w.simulatedBodies += 1;
    // Colliders below that now move with this body.
    body.sceneObject().GetComponentsInChildren<Collider>(w.scratch);
    for (Collider* c : w.scratch) {
        ColliderProxy* p = c->proxy;
        // Skips colliders that are disabled, already on this body, or given to another body by
        // ResolveBody. The rest are only put on the lists, so one rebuild afterwards serves them
        // all.
        if (!p || !p->enabled || p->body == &b || w.ResolveBody(*c) != &b) continue;
        w.Detach(*p);
        p->body = &b;
        p->parentSeen = c->sceneObject().parent();
        (c->isTrigger() ? b.triggers : b.solids).push_back(p);
    }
    w.scratch.clear();
    w.RebuildBody(b);
    // Restores the speeds that RemoveBody saved or SetBodyVelocity stored while the body was out
    // of the world.
    if (b.inWorld && !body.isKinematic()) {
        b.body.setLinearVelocity(ToBt(body.storedVelocity));
        b.body.setAngularVelocity(ToBt(body.storedAngularVelocity));
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyMirror& w = impl->mirror;
    BodyProxy* b = body.proxy;
    if (!b || !b->enabled) return;
    // Saved while the Bullet body still holds them, so that disabling and enabling again keeps the
    // motion.
    if (b->inWorld) {
        body.storedVelocity = FromBt(b->body.getLinearVelocity());
        body.storedAngularVelocity = FromBt(b->body.getAngularVelocity());
    }
    b->enabled = false;
    w.simulatedBodies -= 1;
    for (ColliderProxy* p : b->solids)
        impl->triggers.Forget(*p);
    for (ColliderProxy* p : b->triggers)
        impl->triggers.Forget(*p);
    // A body that is merely disabled keeps its colliders on its lists. For a destroyed one they
    // are all queued before any is moved, because moving them may change the lists being walked.
    if (body.IsDestroyed()) {
        // Its colliders go to the next body up, or become static.
        for (ColliderProxy* p : b->solids)
            w.rehome.push_back(p);
        for (ColliderProxy* p : b->triggers)
            w.rehome.push_back(p);
        w.ProcessPending();
    }
    w.RebuildBody(*b);
}

void PhysicsWorld::DestroyBody(Rigidbody& body) {
    BodyMirror& w = impl->mirror;
    BodyProxy* b = body.proxy;
    // If RemoveBody ran first, it has already lowered the count.
    if (b->enabled) w.simulatedBodies -= 1;
    w.RemoveBodyObject(*b);
    // A rebuild still pending would otherwise reach the freed proxy.
    std::erase(w.rebuild, b);
    // Colliders still on it find their place before the next step, once this body is gone.
    auto release = [&w, &triggers = impl->triggers](ColliderProxy* p) {
        w.RemoveSingle(*p);
        triggers.Forget(*p);
        p->body = nullptr;
        // RemoveBody may have queued the collider already; it must not be queued twice.
        if (std::find(w.rehome.begin(), w.rehome.end(), p) == w.rehome.end()) w.rehome.push_back(p);
    };
    // Taken from the end, since Bullet fills the gap of a removed child with the last one.
    while (b->compound.getNumChildShapes() > 0)
        b->compound.removeChildShapeByIndex(b->compound.getNumChildShapes() - 1);
    for (ColliderProxy* p : b->solids)
        release(p);
    for (ColliderProxy* p : b->triggers)
        release(p);
    w.bodyPool.Free(b);
    body.proxy = nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    BodyProxy& b = *body.proxy;
    if (!b.enabled) return;
    impl->mirror.ApplySettings(b);
    // A sleeping body would not respond to its new settings until something else woke it.
    if (b.inWorld && !body.isKinematic()) b.body.activate(true);
}

void PhysicsWorld::BodyKinematicChanged(Rigidbody& body) {
    BodyProxy& b = *body.proxy;
    // Bullet's way: out of the world, new kind, mass and inertia, back in, awake. A body turned
    // dynamic starts at rest rather than with the speed it was moved at.
    b.body.setLinearVelocity(btVector3(0, 0, 0));
    b.body.setAngularVelocity(btVector3(0, 0, 0));
    b.body.clearForces();
    impl->mirror.RebuildBody(b);
}

// Outside the world the velocity lives in the Rigidbody's stored fields, inside it in the Bullet
// body. SetBodyVelocity, AddBody and RemoveBody keep to the same rule.
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body, bool angular) const {
    const BodyProxy& b = *body.proxy;
    if (!b.inWorld) return angular ? body.storedAngularVelocity : body.storedVelocity;
    return FromBt(angular ? b.body.getAngularVelocity() : b.body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, Vector3 value, bool angular) {
    BodyProxy& b = *body.proxy;
    if (!b.inWorld) {
        (angular ? body.storedAngularVelocity : body.storedVelocity) = value;
        return;
    }
    if (angular)
        b.body.setAngularVelocity(ToBt(value));
    else
        b.body.setLinearVelocity(ToBt(value));
    b.body.activate(true);
}

// Forces and torques add up in Bullet until the next step, while impulses and velocity changes
// alter the velocity at once. For a kinematic body or one out of the world the call is dropped,
// not stored.
void PhysicsWorld::ApplyToBody(Rigidbody& body, Vector3 v, ForceMode mode, bool torque) {
    BodyProxy& b = *body.proxy;
    if (!b.inWorld || body.isKinematic()) return;
    btRigidBody& rb = b.body;
    btVector3 value = ToBt(v);
    if (!torque) {
        switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass, so multiplying first cancels it: 3 units of
            // acceleration on a mass of 2 become a force of 6.
            rb.applyCentralForce(value * body.mass());
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + value);
            break;
        }
    } else {
        switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(value);
            break;
        case ForceMode::Acceleration: {
            // τ = I·α in world axes.
            const btMatrix3x3& r = rb.getWorldTransform().getBasis();
            // Turned into the body's own axes, where the inertia is diagonal; a rotation's
            // transpose is its inverse.
            btVector3 local = r.transpose() * value;
            btVector3 inverse = rb.getInvInertiaDiagLocal();
            for (int i = 0; i < 3; ++i)
                local[i] = inverse[i] != 0 ? local[i] / inverse[i] : 0;
            rb.applyTorque(r * local);
            break;
        }
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + value);
            break;
        }
    }
    // Bullet does not integrate a sleeping body, so without waking it the push would have no
    // effect.
    rb.activate(true);
}

// False for kinematic bodies and for those out of the world, even when Bullet marks them inactive.
bool PhysicsWorld::BodySleeping(const Rigidbody& body) const {
    const BodyProxy& b = *body.proxy;
    return b.inWorld && !body.isKinematic() && !b.body.isActive();
}

void PhysicsWorld::WakeBody(Rigidbody& body) {
    BodyProxy& b = *body.proxy;
    if (b.inWorld && !body.isKinematic()) b.body.activate(true);
}

} // namespace engine
