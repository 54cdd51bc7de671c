#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BodyProxy;

// How AddForce and AddTorque apply a vector over the next fixed step (dt = Time::fixedDeltaTime()).
enum class ForceMode {
    Force,          // newtons: Δv = F·dt / mass (torque: Δω = I⁻¹·τ·dt)
    Acceleration,   // m/s²: Δv = a·dt, whatever the mass (torque: Δω = α·dt)
    Impulse,        // N·s: Δv = J / mass (torque: Δω = I⁻¹·J)
    VelocityChange, // m/s: Δv = v, whatever the mass (torque: Δω = ω)
};

// A body simulated by the physics world, made of the colliders on its object and its descendants
// (those without a nearer Rigidbody of their own).
//
// A dynamic body drives its transform: the world writes its pose after every step; moving the
// transform by hand teleports the body. A kinematic body follows its transform (read before every
// step) and pushes dynamic bodies, but forces and velocities set on it are ignored. The body's
// origin, and its centre of mass, is its object's origin; its inertia comes from its colliders as
// solid shapes of uniform density (a body without colliders spins like a sphere of radius 0.5).
//
// The body is in the world while it is enabled on an active object; it leaves the world when either
// stops (its colliders with it) and returns with its last velocities when both hold again.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms, default 1; values at or below zero are refused with a logged error.
    float mass() const { return bodyMass; }
    void SetMass(float value);
    // Default false. Switching takes effect at once: a body turned dynamic starts at rest.
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    // Default true: world gravity (PhysicsWorld::gravity) pulls the body.
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    // Linear damping per second, default 0: each step v ← v / (1 + dt·drag). Negative values read as 0.
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    // Angular damping per second, default 0.05, applied like drag.
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);

    // World-space velocity in units per second. Setting it wakes the body; ignored while kinematic.
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    // World-space angular velocity in radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    // Applies `force` (world axes) at the centre of mass over the next step, as `mode` says.
    // Ignored while kinematic or out of the world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // As AddForce, `force` in the body's local axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Applies `torque` (world axes) over the next step, as `mode` says.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // As AddTorque, `torque` in the body's local axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // True while a dynamic body rests and the world does not move it.
    bool IsSleeping() const;
    void WakeUp();

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BodyMirror;

    BodyProxy* proxy = nullptr; // owned by the physics world
    Vector3 storedVelocity;     // the velocities while out of the world
    Vector3 storedAngularVelocity;
    float bodyMass = 1;
    float linearDrag = 0;
    float rotationalDrag = 0.05f;
    bool kinematic = false;
    bool gravity = true;
};

} // namespace engine
