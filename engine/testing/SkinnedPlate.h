#pragma once
#include "engine/graphics/Mesh.h"
#include <memory>

namespace engine::testing {

// A skinned test mesh: a 1 × 2 plate in the XY plane from y = 0 to 2 (x from −0.5 to 0.5), facing −Z,
// in two rows of quads. Its bottom vertices follow bone 0 (at the origin), its top vertices bone 1
// (at y = 2), its middle ones both by half; the bind poses are those bones at rest.
inline std::shared_ptr<Mesh> SkinnedPlate() {
    auto mesh = std::make_shared<Mesh>();
    for (float y : {0.0f, 1.0f}) {
        const Vector3 corners[] = {{-0.5f, y, 0}, {0.5f, y, 0}, {0.5f, y + 1, 0}, {-0.5f, y + 1, 0}};
        mesh->AddFace(corners, 4, Vector3::back());
    }
    for (const Vector3& v : mesh->vertices) {
        BoneWeight w;
        w.boneIndex = {0, 1, 0, 0};
        w.weight = {1 - v.y / 2, v.y / 2, 0, 0};
        mesh->boneWeights.push_back(w);
    }
    mesh->bindposes = {Matrix4x4::identity(), Matrix4x4::Translate({0, -2, 0})};
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace engine::testing
