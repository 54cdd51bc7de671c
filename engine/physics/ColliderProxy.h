#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshShape.h"
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <memory>

namespace engine {

struct BodyProxy;
class SceneObject;
class Transform;

// The world's side of a Collider: its Bullet shape, and its own Bullet object when it is not a
// child of a body's compound (static colliders and triggers).
struct ColliderProxy {
    static constexpr std::size_t shapeSize =
        std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)});
    static_assert(sizeof(btCapsuleShapeX) == sizeof(btCapsuleShape) &&
                  sizeof(btCapsuleShapeZ) == sizeof(btCapsuleShape));

    explicit ColliderProxy(Collider& c)
        : collider(&c), object(&c.sceneObject()), transform(&c.transform()), id(c.InstanceId()) {}
    ~ColliderProxy() { ReleaseStoredShape(); }
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider* collider;
    SceneObject* object; // the collider's, which never changes
    Transform* transform;
    std::uint32_t id;
    BodyProxy* body = nullptr;         // the attached body while enabled
    SceneObject* parentSeen = nullptr; // the object's parent when it was placed
    btCollisionObject bullet;          // its own Bullet object, when it is not a child of a body's compound
    alignas(16) unsigned char storage[shapeSize];
    btCollisionShape* shape = nullptr; // in `storage`, or the mesh shape's
    std::unique_ptr<MeshShape> mesh;   // mesh colliders: their triangles
    Vector3 shapeScale;
    Matrix4x4 seen; // the world matrix last read
    bool poseKnown = false;
    bool enabled = false; // between AddCollider and RemoveCollider
    bool inWorld = false; // `bullet` is in the Bullet world
    int singleIndex = -1; // in BodyMirror::singles while inWorld

    // Ends a shape built in `storage` (a mesh shape belongs to `mesh`).
    void ReleaseStoredShape() {
        if (shape && static_cast<void*>(shape) == static_cast<void*>(storage)) shape->~btCollisionShape();
        shape = nullptr;
    }
};

} // namespace engine
