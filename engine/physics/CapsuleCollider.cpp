/*
 * Holds a capsule's radius, height and axis and calls ShapeChanged after each accepted change. The
 * values leave through shape() unscaled.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = Mathf::Abs(value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    capsuleHeight = Mathf::Abs(value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        Log::Error("CapsuleCollider: direction " + std::to_string(value) + " is not an axis (0 X, 1 Y, 2 Z)");
        return;
    }
    // A refused value never gets this far, so the old axis stays, no change is reported and
    // shape() can pass the axis on unchecked.
    axis = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = capsuleRadius;
    // Passed on as set, even below twice the radius, such as height 0.6 with radius 0.5.
    s.height = capsuleHeight;
    s.direction = axis;
    return s;
}

void CapsuleCollider::Describe(Fields& f) {
    DescribeCollider(f);
    f.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    f.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    f.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

} // namespace engine
