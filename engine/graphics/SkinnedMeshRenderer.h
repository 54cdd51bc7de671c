#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include <memory>
#include <vector>

namespace engine {

// Draws a mesh that bends with bones. The shared mesh holds the rest pose, a BoneWeight per vertex
// and a bind pose per bone; `bones` are the transforms that move it (bone i of the weights is
// bones[i]). Skinning runs on the CPU: each vertex is the weighted sum of its bones' current
// matrices (bone local-to-world × bind pose) applied to its rest position, taken into this object's
// local space. The renderer draws that pose every frame, flat-lit in its own material, like a
// MeshRenderer. A weight naming a missing bone (out of range, or destroyed) is skipped; a vertex with
// no usable weight stays at its rest position.
class SkinnedMeshRenderer : public Component {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }

    std::vector<Ref<Transform>> bones;

    Material& material() { return ownMaterial; }
    const Material& material() const { return ownMaterial; }
    Color color() const { return ownMaterial.color(); }
    void SetColor(Color value) { ownMaterial.SetColor(value); }

    // Writes the current deformed pose into `out` (replacing its vertices, normals and triangles; no
    // bone data), in this object's local space, with its bounds. Reuses `out`'s storage, so baking
    // into the same mesh again allocates nothing. An empty mesh without a shared mesh.
    void BakeMesh(Mesh& out) const;

    // The renderers that are enabled on active objects.
    static const std::vector<SkinnedMeshRenderer*>& enabledRenderers();

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    std::shared_ptr<const Mesh> mesh;
    Material ownMaterial;
    mutable std::vector<Matrix4x4> skin; // per bone, reused between bakes
    int listIndex = -1;
};

} // namespace engine
