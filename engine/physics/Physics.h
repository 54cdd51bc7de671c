#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast hit.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;      // world space
    Vector3 normal;     // unit surface normal at the point, facing the ray's origin side
    float distance = 0; // from the origin along the ray

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// Queries against the physics world.
class Physics {
public:
    // Ray from `origin` along `direction` (normalised here; a zero direction hits nothing), at most
    // `maxDistance` units long (an infinite one is taken as 100,000 units), against colliders whose
    // object's layer is in `layerMask`. Triggers are hit like other colliders. A collider that contains
    // the origin is not hit. Returns whether anything was hit and fills `hit` (when given) with the
    // nearest hit. Sees the colliders as they were placed for the last physics step, and colliders
    // enabled since then.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = LayerMask::DefaultRaycastLayers, RaycastHit* hit = nullptr);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit,
                        float maxDistance = Mathf::Infinity, int layerMask = LayerMask::DefaultRaycastLayers);

    // Whether colliders on these layers pair (see LayerCollisionMatrix); `ignore` true keeps them apart.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 gravity();
    static void SetGravity(Vector3 value);
};

} // namespace engine
