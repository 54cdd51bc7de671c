/*
 * Casts a ray against physics colliders and keeps the nearest hit. The constructor fills the
 * fields Bullet's broadphase uses to test bounds, and process then receives each candidate object
 * and breaks it down into colliders. Test moves the ray into a collider's local frame through
 * RayEnter, which solves it exactly for a box, sphere, capsule or mesh. The distance found so far
 * is the limit for the next collider, so the result does not depend on candidates arriving sorted.
 */
#include "engine/physics/RayQuery.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionGroups.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Slab test against the box −h..h.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& t, btVector3& normal) {
    // Starting at 0 rather than at minus infinity leaves axis unset unless some face plane is
    // crossed ahead of the origin. With o = (-3,0,0), d = (1,0,0) and h = (1,1,1), the x slab
    // gives near 2 and far 4, so t is 2 and the normal points to -x.
    btScalar enter = 0;
    btScalar exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab can't be divided by its direction; it either runs between the
        // two planes for its whole length or misses the box.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar near = (-h[i] - o[i]) / d[i];
        btScalar far = (h[i] - o[i]) / d[i];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            axis = i;
        }
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    // No plane was entered ahead, so the ray starts inside the box or on its surface, which counts
    // as no hit.
    if (axis < 0) return false;
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& center, btScalar r, btScalar& t,
               btVector3& normal) {
    // The quadratic's leading factor is left out, so d must have length 1. For m = (-5,0,0), d =
    // (1,0,0) and r = 1: b = -5, c = 24, disc = 1 and t = 4.
    const btVector3 m = o - center;
    const btScalar b = m.dot(d);
    const btScalar c = m.length2() - r * r;
    const btScalar disc = b * b - c;
    // In order: the origin is in or on the sphere, the ray leads away from the centre, or its line
    // passes wide.
    if (c <= 0 || b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    normal = (m + d * t) / r;
    return true;
}

// The capsule is its side and its two end spheres; the ray enters at the nearest of them.
bool RayCapsule(const btVector3& o, const btVector3& d, const btCapsuleShape& capsule, btScalar& t,
                btVector3& normal) {
    const int axis = capsule.getUpAxis();
    const btScalar half = capsule.getHalfHeight();
    const btScalar r = capsule.getRadius();
    bool found = false;
    btVector3 o2 = o;
    btVector3 d2 = d;
    // Without the axis component the side becomes a circle in a plane. The flattened direction is
    // shorter than 1 for a slanted ray, so this quadratic keeps its leading factor a.
    o2[axis] = 0;
    d2[axis] = 0;
    const btScalar a = d2.length2();
    if (a > 1e-12f) {
        const btScalar b = o2.dot(d2);
        const btScalar c = o2.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (c > 0 && b < 0 && disc >= 0) {
            btScalar side = (-b - std::sqrt(disc)) / a;
            btScalar along = o[axis] + d[axis] * side;
            // The side only reaches between the centres of the end spheres; past them the spheres
            // below decide.
            if (along >= -half && along <= half) {
                t = side;
                normal = (o2 + d2 * side) / r;
                found = true;
            }
        }
    }
    for (btScalar end : {-half, half}) {
        btVector3 center(0, 0, 0);
        center[axis] = end;
        btScalar tEnd;
        btVector3 nEnd;
        if (RaySphere(o, d, center, r, tEnd, nEnd) && (!found || tEnd < t)) {
            t = tEnd;
            normal = nEnd;
            found = true;
        }
    }
    return found;
}

// Where a unit ray from outside the collider (placed at `pose`) first meets it, when nearer than
// `distance` (updated, with the world-space normal there).
bool RayEnter(const ColliderProxy& p, const btTransform& pose, const btVector3& origin,
              const btVector3& direction, btScalar& distance, btVector3& normal) {
    // The pose has no scale, so its transposed rotation is its inverse and lengths are kept: t in
    // local space is also the distance in the world.
    const btVector3 o = pose.invXform(origin);
    const btVector3 d = pose.getBasis().transpose() * direction;
    btVector3 local;
    btScalar t = 0;
    switch (p.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        if (!RayBox(o, d, static_cast<const btBoxShape*>(p.shape)->getHalfExtentsWithMargin(), t, local))
            return false;
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        if (!RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(p.shape)->getRadius(), t,
                       local))
            return false;
        break;
    case CAPSULE_SHAPE_PROXYTYPE:
        if (!RayCapsule(o, d, *static_cast<const btCapsuleShape*>(p.shape), t, local)) return false;
        break;
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        // The mesh takes a segment instead of an endless ray. It ends at the current limit, so the
        // returned fraction has to be scaled back to a distance.
        btScalar fraction = 0;
        if (!p.mesh->Raycast(o, o + d * distance, fraction, local)) return false;
        t = fraction * distance;
        break;
    }
    default:
        return false;
    }
    if (t > distance) return false;
    distance = t;
    normal = pose.getBasis() * local;
    return true;
}

} // namespace

RayQuery::RayQuery(const btVector3& origin, const btVector3& direction, btScalar length, int mask)
    : best(length), origin(origin), direction(direction), layers(mask) {
    // A zero component gets a huge inverse in place of a division by zero. The signs tell Bullet
    // which corner of a bounding box the ray meets first on each axis.
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length;
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The second user index tells what the user pointer holds: a collider of its own, or a body
    // whose compound carries one collider per child, each placed relative to the body.
    if (object->getUserIndex2() == ColliderObject) {
        Test(*static_cast<const ColliderProxy*>(object->getUserPointer()), object->getWorldTransform());
    } else {
        const auto& compound = static_cast<const BodyProxy*>(object->getUserPointer())->compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            Test(*static_cast<const ColliderProxy*>(compound.getChildShape(i)->getUserPointer()),
                 object->getWorldTransform() * compound.getChildTransform(i));
    }
    return true;
}

void RayQuery::Test(const ColliderProxy& p, const btTransform& pose) {
    // The shape routines assume an origin outside the shape, so a collider that contains it is
    // passed over.
    if (!layers.Contains(p.object->layer()) || ShapeContains(p, pose, origin)) return;
    btScalar distance = best;
    btVector3 normal;
    if (RayEnter(p, pose, origin, direction, distance, normal)) {
        best = distance;
        hitNormal = normal;
        hit = &p;
    }
}

} // namespace engine
