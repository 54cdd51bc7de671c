#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class Rigidbody;
struct ColliderProxy;

// A collider's shape in the collider's own unscaled space, around its center.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 size;               // box: full extents
    float radius = 0;           // sphere, capsule
    float height = 0;           // capsule: end to end, caps included
    int direction = 1;          // capsule axis: 0 X, 1 Y, 2 Z
    const Mesh* mesh = nullptr; // mesh: its triangles (none: an empty shape)
};

// Base of the colliders. A collider takes part in the physics world while it is enabled on an
// active object. It moves with the nearest Rigidbody on its object or an ancestor (the attached
// body); without one it is a static collider that still follows its transform when moved.
//
// The transform's scale applies: box extents per axis, a sphere's radius by the largest axis, a
// capsule's radius by the larger of the two other axes and its height by its own axis, a mesh's
// vertices per axis.
//
// A trigger collider has no contact response. When a pair of colliders with at least one trigger
// and at least one attached body starts to overlap, both objects hear OnTriggerContact once (see
// PhysicsWorld). Ray casts hit triggers too.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    Vector3 center() const { return centerOffset; }
    void SetCenter(Vector3 value);
    // The body this collider moves with: the nearest live Rigidbody on its object or an ancestor,
    // or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;

    // Subclasses call this when a field of their shape changes.
    void ShapeChanged();
    // Lists the fields every collider has (isTrigger, center).
    void DescribeCollider(Fields& f);

private:
    friend class PhysicsWorld;

    ColliderProxy* proxy = nullptr; // owned by the physics world
    Vector3 centerOffset;
    bool trigger = false;
};

} // namespace engine
