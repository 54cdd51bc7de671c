/*
 * Turns a collider's shape description and world scale into a Bullet shape, and answers two
 * questions about such shapes: their volume and inertia, and whether a point lies inside.
 * BuildBulletShape and MassOf apply the scale by the same rules, so the mass matches what
 * collides. ShapeContains reads the built Bullet shape, which already has the scale in it.
 */
#include "engine/physics/BulletShapes.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderProxy.h"
#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

void BuildBulletShape(ColliderProxy& p, Vector3 scale) {
    // The new shape may be constructed in the same storage, so the old one has to be released
    // first.
    p.ReleaseStoredShape();
    ColliderShape s = p.collider->shape();
    Vector3 a(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
    switch (s.kind) {
    case ColliderShape::Kind::Mesh:
        if (!p.mesh) p.mesh = std::make_unique<MeshShape>();
        p.shape = p.mesh->Build(s.mesh, a);
        break;
    case ColliderShape::Kind::Box: {
        Vector3 half = Vector3::Scale(s.size, a) * 0.5f;
        auto* box = new (p.storage) btBoxShape(ToBt(half));
        // Bullet keeps its margin inside the box; thin boxes need a thinner margin.
        box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z})));
        p.shape = box;
        break;
    }
    case ColliderShape::Kind::Sphere:
        // A Bullet sphere can't be stretched, so the largest axis counts: radius 0.5 under a scale
        // of (1, 2, 1) becomes 1.
        p.shape = new (p.storage) btSphereShape(s.radius * std::max({a.x, a.y, a.z}));
        break;
    case ColliderShape::Kind::Capsule: {
        int axis = s.direction;
        float r = s.radius * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
        // `height` includes the round ends, while Bullet wants the distance between their centres.
        // Height 2 with radius 0.5 gives 1; height 0.5 would give -0.5 and becomes 0, a sphere.
        float between = std::max(0.0f, s.height * a[axis] - 2 * r);
        if (axis == 0)
            p.shape = new (p.storage) btCapsuleShapeX(r, between);
        else if (axis == 2)
            p.shape = new (p.storage) btCapsuleShapeZ(r, between);
        else
            p.shape = new (p.storage) btCapsuleShape(r, between);
        break;
    }
    }
    p.shape->setUserPointer(&p);
    // SyncSingle and SyncBody compare against this to decide whether to rebuild.
    p.shapeScale = scale;
}

// The inertia is per unit of mass, about the shape's centre and along its own axes; InertiaOf
// multiplies by the mass.
MassShape MassOf(const ColliderShape& s, Vector3 scale) {
    MassShape out;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vector3 e = Vector3::Scale(s.size, scale);
        out.volume = e.x * e.y * e.z;
        out.inertia = Vector3(e.y * e.y + e.z * e.z, e.x * e.x + e.z * e.z, e.x * e.x + e.y * e.y) / 12.0f;
        break;
    }
    case ColliderShape::Kind::Sphere: {
        float r = s.radius * std::max({scale.x, scale.y, scale.z});
        out.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
        out.inertia = Vector3::one() * (0.4f * r * r);
        break;
    }
    case ColliderShape::Kind::Capsule: {
        int axis = s.direction;
        float r = s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float h = std::max(0.0f, s.height * scale[axis] - 2 * r);
        float cylinder = Mathf::PI * r * r * h;
        float spheres = 4.0f / 3.0f * Mathf::PI * r * r * r;
        out.volume = cylinder + spheres;
        // A capsule of no size would divide by zero below.
        if (out.volume <= 0) break;
        float mc = cylinder / out.volume;
        float ms = spheres / out.volume;
        float along = mc * r * r / 2 + ms * 0.4f * r * r;
        // The h terms come from the half spheres sitting away from the centre. With h = 0 both
        // results are 0.4 · r², as for a sphere.
        float across = mc * (h * h / 12 + r * r / 4) + ms * (0.4f * r * r + h * h / 4 + 3 * h * r / 8);
        out.inertia = Vector3::one() * across;
        out.inertia[axis] = along;
        break;
    }
    case ColliderShape::Kind::Mesh:
        break; // a surface: no volume of its own
    }
    return out;
}

// Points exactly on the surface count as outside.
bool ShapeContains(const ColliderProxy& p, const btTransform& pose, const btVector3& point) {
    btVector3 local = pose.invXform(point);
    switch (p.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape*>(p.shape)->getHalfExtentsWithMargin();
        return std::abs(local.x()) < h.x() && std::abs(local.y()) < h.y() && std::abs(local.z()) < h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        btScalar r = static_cast<const btSphereShape*>(p.shape)->getRadius();
        return local.length2() < r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(p.shape);
        int axis = capsule->getUpAxis();
        btScalar half = capsule->getHalfHeight();
        // Subtracts the nearest point of the core segment, leaving a sphere test: with half = 1,
        // 1.3 along the axis becomes 0.3 and 0.4 becomes 0.
        local[axis] -= std::clamp(local[axis], -half, half);
        return local.length2() < capsule->getRadius() * capsule->getRadius();
    }
    // Meshes end here: a surface encloses nothing.
    default:
        return false;
    }
}

} // namespace engine
