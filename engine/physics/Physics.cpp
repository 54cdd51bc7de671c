/*
 * Forwards ray casts and gravity to the one PhysicsWorld, and layer pairs to the static
 * LayerCollisionMatrix, keeping no state of its own; a RaycastHit asks its collider for the
 * transform and body, or gives null without one.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit);
}

// The matrix stores whether two layers meet, the opposite of ignoring, so the flag is negated here
// and the answer again in GetIgnoreLayerCollision.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerCollisionMatrix::SetMeet(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !LayerCollisionMatrix::Meet(layerA, layerB);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(Vector3 value) {
    PhysicsWorld::Get().SetGravity(value);
}

} // namespace engine
