#pragma once
#include "engine/math/Vector3.h"
#include <LinearMath/btTransform.h>

namespace engine {

struct ColliderProxy;
struct ColliderShape;

// (Re)builds the collider's Bullet shape in place for its fields and the world `scale`; no allocation.
void BuildBulletShape(ColliderProxy& p, Vector3 scale);

// Volume and inertia per unit mass (about the shape's centre, in its own axes) of a solid shape.
struct MassShape {
    float volume = 0;
    Vector3 inertia;
};
MassShape MassOf(const ColliderShape& s, Vector3 scale);

// Whether `point` lies strictly inside the collider's shape placed at `pose` (never for a mesh,
// which is a surface).
bool ShapeContains(const ColliderProxy& p, const btTransform& pose, const btVector3& point);

} // namespace engine
