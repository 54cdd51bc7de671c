#pragma once
#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include <vector>

namespace engine {

// Draws a built-in mesh at its object's transform, flat-lit, in its own material. Models made of
// several shapes are child objects with a renderer each. Every renderer owns its material, so
// changing one renderer's colour leaves the others alone.
class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    PrimitiveMesh mesh() const { return meshKind; }
    void SetMesh(PrimitiveMesh kind) { meshKind = kind; }
    const Mesh& sharedMesh() const { return Mesh::Primitive(meshKind); }

    // This renderer's material (its main colour is what colour tweens change).
    Material& material() { return ownMaterial; }
    const Material& material() const { return ownMaterial; }
    // Shorthands for the material's main colour and emission (authored as "color" and "emission").
    Color color() const { return ownMaterial.color(); }
    void SetColor(Color value) { ownMaterial.SetColor(value); }
    Color emission() const { return ownMaterial.emission(); }
    void SetEmission(Color value) { ownMaterial.SetEmission(value); }

    // The renderers that are enabled on active objects, in the order they became so.
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    PrimitiveMesh meshKind = PrimitiveMesh::Box;
    Material ownMaterial;
    int listIndex = -1;
};

} // namespace engine
