#pragma once
#include "engine/graphics/Mesh.h"
#include "engine/physics/Collider.h"
#include <memory>

namespace engine {

// A collider made of a mesh's triangles (Bullet's triangle mesh shape), for static and kinematic
// objects: it meets convex colliders in triggers and ray casts; two mesh colliders never meet, and
// rays hit a triangle only from its front side. The shared mesh can be replaced at run time, and
// assigning the same mesh again takes its current triangles (an animated mesh baked into it); the
// collider keeps its own copy of the triangles between assignments. Without a shared mesh it takes
// the mesh of a MeshRenderer on its object when first enabled; with none at all it meets nothing.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> value);

    ColliderShape shape() const override;
    void Describe(Fields& f) override;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<const Mesh> mesh;
};

} // namespace engine
