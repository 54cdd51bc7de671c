/*
 * Keeps a box's extents non-negative and hands them out unscaled; BuildBulletShape and MassOf
 * apply the world scale.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/data/Fields.h"

namespace engine {

void BoxCollider::SetSize(Vector3 value) {
    // A size of (-2, 1, 3) is stored as (2, 1, 3).
    boxSize = Vector3(Mathf::Abs(value.x), Mathf::Abs(value.y), Mathf::Abs(value.z));
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = boxSize;
    return s;
}

void BoxCollider::Describe(Fields& f) {
    DescribeCollider(f);
    f.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

} // namespace engine
