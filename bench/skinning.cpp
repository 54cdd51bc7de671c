// SkinnedMeshRenderer.BakeMesh of a 2,000-vertex mesh on a chain of 8 bones (every vertex weighted
// to two neighbouring bones), into a mesh reused between bakes, as the skinned collision helper
// and the renderer bake it; and the mesh collider taking the baked pose (a tree refit).
#include "engine/core/Transform.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace engine;

constexpr int bones = 8;
constexpr int rings = 100; // 100 rings of 20 vertices along Y, 0..bones units tall

std::shared_ptr<Mesh> Tube() {
    auto mesh = std::make_shared<Mesh>();
    for (int ring = 0; ring < rings; ++ring) {
        // Dividing by rings - 1 puts the last ring exactly at the top: ring 0 is at 0 and ring 99
        // at 99 * 8 / 99 = 8.
        const float y = static_cast<float>(ring) * bones / (rings - 1);
        for (int side = 0; side < 20; ++side) {
            const float angle = static_cast<float>(side) * 6.2831853f / 20;
            mesh->vertices.push_back({0.5f * std::cos(angle), y, 0.5f * std::sin(angle)});
            mesh->normals.push_back({std::cos(angle), 0, std::sin(angle)});
            // The cap at bones - 2 keeps bone + 1 a valid index, at most 7. The two weights add up
            // to 1: at y = 2.5 the vertex hangs half on bone 2 and half on bone 3.
            const int bone = std::min(static_cast<int>(y), bones - 2);
            BoneWeight w;
            w.boneIndex = {bone, bone + 1, 0, 0};
            w.weight = {1 - (y - static_cast<float>(bone)), y - static_cast<float>(bone), 0, 0};
            mesh->boneWeights.push_back(w);
            // Joins this ring to the next with two triangles per side, so the last ring adds none.
            // The % 20 makes side 19 meet side 0 and closes the tube.
            if (ring + 1 < rings) {
                const auto a = static_cast<std::uint32_t>(ring * 20 + side);
                const auto b = static_cast<std::uint32_t>(ring * 20 + (side + 1) % 20);
                mesh->triangles.insert(mesh->triangles.end(), {a, b, a + 20, b, b + 20, a + 20});
            }
        }
    }
    // Undoes each bone's rest position: Rig stands bone b at height b, so moving down by b takes a
    // vertex into that bone's space. The spacing here and in Rig must match.
    for (int b = 0; b < bones; ++b)
        mesh->bindposes.push_back(Matrix4x4::Translate({0, -static_cast<float>(b), 0}));
    return mesh;
}

struct Rig {
    engine::testing::World world;
    SkinnedMeshRenderer* renderer = nullptr;
    Transform* bend = nullptr;

    Rig() {
        SceneObject* body = world.CreateObject("Body");
        renderer = &body->AddComponent<SkinnedMeshRenderer>();
        SceneObject* parent = body;
        for (int b = 0; b < bones; ++b) {
            SceneObject* bone = world.CreateObject("Bone", parent);
            bone->transform().SetLocalPosition({0, b == 0 ? 0.0f : 1.0f, 0});
            renderer->bones.push_back(&bone->transform());
            // Chains the bones, so turning bone 3 (bend) also carries bones 4 to 7 with it.
            parent = bone;
        }
        renderer->SetSharedMesh(Tube());
        bend = renderer->bones[3].Get();
    }
};

void BM_BakeMesh2000Vertices(benchmark::State& state) {
    Rig rig;
    Mesh baked;
    float angle = 0;
    for (auto _ : state) {
        rig.bend->SetLocalEulerAngles({0, 0, angle += 1});
        rig.renderer->BakeMesh(baked);
        benchmark::DoNotOptimize(baked.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(baked.vertexCount());
}
BENCHMARK(BM_BakeMesh2000Vertices)->Unit(benchmark::kMicrosecond);

// The rig keeps its rest pose here, so every bake gives the same vertices; the time covers both
// the bake and the handover to the collider.
void BM_BakeIntoMeshCollider(benchmark::State& state) {
    Rig rig;
    auto baked = std::make_shared<Mesh>();
    auto& collider = rig.renderer->sceneObject().AddComponent<MeshCollider>();
    for (auto _ : state) {
        rig.renderer->BakeMesh(*baked);
        collider.SetSharedMesh(baked);
    }
}
BENCHMARK(BM_BakeIntoMeshCollider)->Unit(benchmark::kMicrosecond);

} // namespace
