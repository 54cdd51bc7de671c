/*
 * Supplies a shared mesh as the collider's shape, borrowing the MeshRenderer's when none is set on
 * enabling.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> value) {
    mesh = std::move(value);
    // Reported even for the same pointer, because the mesh's contents may have changed.
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh.get();
    return s;
}

void MeshCollider::Describe(Fields& f) {
    DescribeCollider(f);
}

void MeshCollider::OnEnable() {
    if (!mesh)
        if (const MeshRenderer* renderer = GetComponent<MeshRenderer>())
            // The built-in meshes live for the whole run: nothing to own.
            mesh = std::shared_ptr<const Mesh>(std::shared_ptr<void>(), &renderer->sharedMesh());
    // Comes last so that shape() already has the mesh when the collider enters the world.
    Collider::OnEnable();
}

} // namespace engine
