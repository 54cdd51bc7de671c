#pragma once
#include "engine/core/FrameSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include <cstddef>
#include <memory>

namespace engine {

class Collider;
struct RaycastHit;

// The physics scene, on Bullet. One per process (Get), added to the engine's frame systems on first
// use. Each fixed step (Engine::Frame step 3, after the physics-tick hooks) it:
//  1. reads the transforms of kinematic bodies, of colliders without a dynamic body (static colliders,
//     triggers) and of dynamic bodies moved by hand (teleported), and re-attaches colliders whose
//     parent changed; layers are read where they are used, so a new layer counts at once;
//  2. advances the simulation by one step of `dt`;
//  3. writes the poses of the dynamic bodies that moved into their transforms;
//  4. collects the collider pairs that started to overlap, as placed when the step began (kinematic
//     and static colliders where their transforms were put, dynamic bodies where the previous step
//     left them). DeliverContacts then reports each new pair once: OnTriggerContact(other) runs on
//     the enabled components of each collider's object and, when its attached Rigidbody sits on
//     another object, of that object too; collider A's side first, A being the older collider.
//
// A pair is reported when at least one of the two is a trigger and at least one has an attached
// Rigidbody (kinematic or dynamic); two colliders of the same body never pair, and two static
// colliders, triggers or not, never report each other. A pair that separates, or whose collider
// leaves the world, is reported again when it overlaps again. Delivery to a pair stops once either
// collider has left the world (a handler disabled or destroyed it).
class PhysicsWorld final : public FrameSystem {
public:
    static PhysicsWorld& Get();

    static constexpr Vector3 defaultGravity{0, -9.81f, 0};

    Vector3 gravity() const { return worldGravity; }
    void SetGravity(Vector3 value);

    // See Physics::Raycast.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit) const;

    // Readies Bullet's heap for up to `colliders` colliders at once (level start), so that stepping
    // them, their pairs coming and going, allocates nothing: small blocks for the arrays each new
    // pair takes, and a few blocks of every larger size for the per-step arrays to double into.
    void Reserve(std::size_t colliders);

    // Colliders and rigid bodies in the simulation now (tests, debug dump).
    int colliderCount() const;
    int bodyCount() const;

    void PhysicsStep(double dt) override;
    void DeliverContacts() override;
    // Forgets the pairs and pending work (the components are gone) and restores the default gravity.
    void OnReset() override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void DestroyCollider(Collider& collider);
    // `structural`: the trigger flag changed; else the shape's fields did.
    void ColliderChanged(Collider& collider, bool structural);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void DestroyBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);
    void BodyKinematicChanged(Rigidbody& body);
    Vector3 BodyVelocity(const Rigidbody& body, bool angular) const;
    void SetBodyVelocity(Rigidbody& body, Vector3 value, bool angular);
    void ApplyToBody(Rigidbody& body, Vector3 worldVector, ForceMode mode, bool torque);
    bool BodySleeping(const Rigidbody& body) const;
    void WakeBody(Rigidbody& body);

    std::unique_ptr<Impl> impl;
    Vector3 worldGravity = defaultGravity;
};

} // namespace engine
