/*
 * Deforms a rest mesh on the CPU and keeps renderers in a shared list while they are enabled.
 * OnEnable adds the renderer, while OnDisable and the destructor both go through Unlist. BakeMesh
 * first builds one matrix per bone in the member skin, then blends those matrices for each vertex
 * and finishes with the bounds. Because skin is scratch storage written by a const method, one
 * renderer must not be baked from two threads at once.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/data/Fields.h"
#include "engine/graphics/EnabledList.h"

namespace engine {
namespace {

using Enabled = EnabledList<SkinnedMeshRenderer>;

Matrix4x4 Weighted(const Matrix4x4& m, float w) {
    Matrix4x4 out;
    for (int i = 0; i < 16; ++i)
        out.m[i] = m.m[i] * w;
    return out;
}

void Accumulate(Matrix4x4& sum, const Matrix4x4& m, float w) {
    for (int i = 0; i < 16; ++i)
        sum.m[i] += m.m[i] * w;
}

} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() {
    SetTicks(false, false);
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    Unlist();
}

const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::enabledRenderers() {
    return Enabled::Items();
}

void SkinnedMeshRenderer::Describe(Fields& f) {
    f("bones", bones);
    f.Property("color", &SkinnedMeshRenderer::color, &SkinnedMeshRenderer::SetColor);
}

void SkinnedMeshRenderer::OnEnable() {
    Enabled::Add(this, listIndex);
}

void SkinnedMeshRenderer::OnDisable() {
    Unlist();
}

void SkinnedMeshRenderer::Unlist() {
    Enabled::Remove(listIndex, [](SkinnedMeshRenderer& r) -> int& { return r.listIndex; });
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!mesh) {
        out.vertices.clear();
        out.normals.clear();
        out.triangles.clear();
        out.RecalculateBounds();
        return;
    }
    const Mesh& rest = *mesh;
    // Per bone: rest mesh space → bone → world → this object's space. A missing bone has no matrix.
    const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
    skin.resize(bones.size());
    for (std::size_t b = 0; b < bones.size(); ++b) {
        const Transform* bone = bones[b].Get();
        // A bone without a bind pose gets the zero matrix too, just like a missing one.
        skin[b] = bone && b < rest.bindposes.size()
                      ? worldToLocal * bone->localToWorldMatrix() * rest.bindposes[b]
                      : Matrix4x4::zero();
    }
    auto usable = [&](int index) {
        // An affine matrix has 1 in element 15 and the zero matrix has 0, so that element tells a
        // real bone from a skipped one.
        return index >= 0 && static_cast<std::size_t>(index) < skin.size() && skin[index].m[15] != 0;
    };

    const std::size_t count = rest.vertices.size();
    out.vertices.resize(count);
    out.normals.resize(count);
    out.triangles.assign(rest.triangles.begin(), rest.triangles.end());
    for (std::size_t v = 0; v < count; ++v) {
        Matrix4x4 blend = Matrix4x4::zero();
        // Sums only the weights actually used. With weights 0.5, 0.3 and 0.2 and the last bone
        // missing, total is 0.8 and the blend is scaled by 1.25, making the shares 0.625 and
        // 0.375.
        float total = 0;
        if (v < rest.boneWeights.size()) {
            const BoneWeight& w = rest.boneWeights[v];
            for (int k = 0; k < 4; ++k)
                if (w.weight[k] != 0 && usable(w.boneIndex[k])) {
                    Accumulate(blend, skin[static_cast<std::size_t>(w.boneIndex[k])], w.weight[k]);
                    total += w.weight[k];
                }
        }
        if (total == 0) {
            out.vertices[v] = rest.vertices[v];
            out.normals[v] = v < rest.normals.size() ? rest.normals[v] : Vector3::up();
            continue;
        }
        // Weights of skipped bones are made up by the others.
        if (total != 1) blend = Weighted(blend, 1 / total);
        out.vertices[v] = blend.MultiplyPoint3x4(rest.vertices[v]);
        const Vector3 normal = v < rest.normals.size() ? rest.normals[v] : Vector3::up();
        // A blend of matrices can change a normal's length, so it is brought back to unit length.
        out.normals[v] = blend.MultiplyVector(normal).Normalized();
    }
    out.RecalculateBounds();
}

} // namespace engine
