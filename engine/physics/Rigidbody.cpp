/*
 * Keeps a body's settings and passes changes on to the physics world while a proxy exists. Setters
 * store the value first and notify the world second, so the world can read the new state from the
 * component. Velocities live in the world while there is a proxy and in the stored fields
 * otherwise, while forces need a proxy and are dropped without one. Enabling and disabling add the
 * body to the world and remove it.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() {
    SetTicks(false, false);
}

Rigidbody::~Rigidbody() {
    if (proxy) PhysicsWorld::Get().DestroyBody(*this);
}

void Rigidbody::SetMass(float value) {
    // Written as a negation so that NaN, which fails every comparison, is refused too; infinity
    // needs the second test. The old mass stays in place.
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Error("Rigidbody: mass " + std::to_string(value) + " refused; a mass is above zero");
        return;
    }
    bodyMass = value;
    if (proxy) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again must not reach the lines below, which would wipe the stored
    // velocities.
    if (kinematic == value) return;
    kinematic = value;
    storedVelocity = Vector3::zero();
    storedAngularVelocity = Vector3::zero();
    if (proxy) PhysicsWorld::Get().BodyKinematicChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    gravity = value;
    if (proxy) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float value) {
    // Negative values and NaN both fail the comparison and become 0.
    linearDrag = value > 0 ? value : 0;
    if (proxy) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
    rotationalDrag = value > 0 ? value : 0;
    if (proxy) PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    // The flag selects the kind of velocity: false for linear, true for angular.
    return proxy ? PhysicsWorld::Get().BodyVelocity(*this, false) : storedVelocity;
}

void Rigidbody::SetVelocity(Vector3 value) {
    if (kinematic) return;
    if (proxy)
        PhysicsWorld::Get().SetBodyVelocity(*this, value, false);
    else
        storedVelocity = value;
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy ? PhysicsWorld::Get().BodyVelocity(*this, true) : storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (kinematic) return;
    if (proxy)
        PhysicsWorld::Get().SetBodyVelocity(*this, value, true);
    else
        storedAngularVelocity = value;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Unlike a velocity, a force is not stored for later when the body is out of the world.
    if (proxy && !kinematic) PhysicsWorld::Get().ApplyToBody(*this, force, mode, false);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Only the direction is turned to world axes here; AddForce makes the checks for a proxy and a
    // kinematic body.
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (proxy && !kinematic) PhysicsWorld::Get().ApplyToBody(*this, torque, mode, true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

bool Rigidbody::IsSleeping() const {
    return proxy && PhysicsWorld::Get().BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (proxy) PhysicsWorld::Get().WakeBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody::Describe(Fields& f) {
    // Bound to the setters rather than to the fields, so values applied this way get the same
    // checks as calls from code.
    f.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    f.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    f.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    f.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    f.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
}

} // namespace engine
