/*
 * Supplies a sphere's radius as a ColliderShape built anew on each call; SetRadius stores the
 * absolute value, so -2 becomes 2, before announcing the change.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/data/Fields.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
    sphereRadius = Mathf::Abs(value);
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = sphereRadius;
    return s;
}

void SphereCollider::Describe(Fields& f) {
    DescribeCollider(f);
    f.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

} // namespace engine
