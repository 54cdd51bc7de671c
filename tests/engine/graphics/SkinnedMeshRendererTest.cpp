/*
 * Poses a two-bone arm and compares what BakeMesh writes with the rest vertices of the shared
 * plate. The fixture builds the hierarchy and hands over the bones and the mesh; the tests then
 * turn, move or destroy bones, bake again and look up vertices by their rest position. A last test
 * follows the static list of enabled renderers.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/testing/SkinnedPlate.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

class SkinnedMeshRendererTest : public ::testing::Test {
protected:
    SkinnedMeshRendererTest() {
        SceneObject* arm = world.CreateObject("Arm");
        // Moves the arm away from the origin so that local and world space differ: a bake in world
        // space would be off by 10 along x.
        arm->transform().SetPosition({10, 0, 0});
        renderer = &arm->AddComponent<SkinnedMeshRenderer>();
        root = world.CreateObject("Root", arm);
        tip = world.CreateObject("Tip", root);
        tip->transform().SetLocalPosition({0, 2, 0});
        // The order ties each bone to its share of the plate's weights, the root first and the tip
        // second.
        renderer->bones = {&root->transform(), &tip->transform()};
        renderer->SetSharedMesh(testing::SkinnedPlate());
    }

    // The baked vertex nearest to the rest vertex `at`.
    Vector3 BakedAt(const Mesh& baked, Vector3 at) const {
        // Finds the index in the rest mesh and reads the same index in the bake, so baking must
        // keep the vertex order. Positions are compared exactly, and the first match wins where
        // vertices coincide.
        const Mesh& rest = *renderer->sharedMesh();
        for (std::size_t i = 0; i < rest.vertices.size(); ++i)
            if (rest.vertices[i] == at) return baked.vertices[i];
        // ADD_FAILURE records the failure but lets the function go on, so a value still has to be
        // returned.
        ADD_FAILURE() << "no rest vertex there";
        return {};
    }

    testing::World world;
    SkinnedMeshRenderer* renderer = nullptr;
    SceneObject* root = nullptr;
    SceneObject* tip = nullptr;
};

TEST_F(SkinnedMeshRendererTest, AtRestTheBakedMeshIsTheSharedMeshInLocalSpace) {
    Mesh baked;
    renderer->BakeMesh(baked);
    const Mesh& rest = *renderer->sharedMesh();
    // The loop indexes the baked arrays by the rest mesh's size, so a mismatch must end the test
    // here.
    ASSERT_EQ(baked.vertexCount(), rest.vertexCount());
    EXPECT_EQ(baked.triangles, rest.triangles);
    for (std::size_t i = 0; i < rest.vertices.size(); ++i) {
        EXPECT_LT((baked.vertices[i] - rest.vertices[i]).Magnitude(), 1e-5f) << i;
        EXPECT_LT((baked.normals[i] - rest.normals[i]).Magnitude(), 1e-5f) << i;
    }
    EXPECT_NEAR(baked.boundsMax().y, 2, 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, VerticesFollowTheirBonesByWeight) {
    // The whole arm turns a quarter to the right about its root: up becomes +X.
    root->transform().SetLocalEulerAngles({0, 0, -90});
    Mesh baked;
    renderer->BakeMesh(baked);
    // A turn of -90 degrees about z takes (x, y) to (y, -x), so (0.5, 2) lands on (2, -0.5).
    EXPECT_LT((BakedAt(baked, {0.5f, 2, 0}) - Vector3(2, -0.5f, 0)).Magnitude(), 1e-4f);
    // The plate's normal lies along the axis of the turn and so stays as it was.
    EXPECT_LT((baked.normals[0] - Vector3::back()).Magnitude(), 1e-4f);

    // Only the tip bone moves up by 1: the top follows fully, the middle by half, the bottom not.
    root->transform().SetLocalEulerAngles({0, 0, 0});
    tip->transform().SetLocalPosition({0, 3, 0});
    renderer->BakeMesh(baked);
    EXPECT_LT((BakedAt(baked, {-0.5f, 2, 0}) - Vector3(-0.5f, 3, 0)).Magnitude(), 1e-4f);
    // Half of this vertex's weight is on the tip, which rose from 2 to 3: 1 + 0.5 × 1 = 1.5.
    EXPECT_LT((BakedAt(baked, {-0.5f, 1, 0}) - Vector3(-0.5f, 1.5f, 0)).Magnitude(), 1e-4f);
    EXPECT_LT((BakedAt(baked, {-0.5f, 0, 0}) - Vector3(-0.5f, 0, 0)).Magnitude(), 1e-4f);
}

TEST_F(SkinnedMeshRendererTest, MissingBonesLeaveTheirShareToTheOthersOrTheRestPose) {
    // Moved before it is destroyed, so a bake that still used the tip would show the top at 3
    // instead of 2.
    tip->transform().SetLocalPosition({0, 3, 0});
    Destroy(tip);
    world.Step();
    // Shifts the root so that the share it takes over can be seen. The middle goes from -0.5 to
    // 0.5; had the tip's half stayed at rest, x would be 0.
    root->transform().SetLocalPosition({1, 0, 0});
    Mesh baked;
    renderer->BakeMesh(baked);
    // The middle vertices' share on the tip goes to the root; the top ones had only the tip.
    EXPECT_LT((BakedAt(baked, {-0.5f, 1, 0}) - Vector3(0.5f, 1, 0)).Magnitude(), 1e-4f);
    EXPECT_LT((BakedAt(baked, {-0.5f, 2, 0}) - Vector3(-0.5f, 2, 0)).Magnitude(), 1e-4f);

    renderer->bones.clear(); // no bone at all: the rest pose
    renderer->BakeMesh(baked);
    EXPECT_LT((BakedAt(baked, {-0.5f, 2, 0}) - Vector3(-0.5f, 2, 0)).Magnitude(), 1e-5f);

    // The output mesh still holds the last bake, so baking without a shared mesh has to empty it,
    // not leave it alone.
    renderer->SetSharedMesh(nullptr);
    renderer->BakeMesh(baked);
    EXPECT_EQ(baked.vertexCount(), 0);
    EXPECT_EQ(baked.triangleCount(), 0);
}

TEST_F(SkinnedMeshRendererTest, EnabledRenderersAreListedWhileActive) {
    auto listed = [this] {
        const auto& list = SkinnedMeshRenderer::enabledRenderers();
        return std::find(list.begin(), list.end(), renderer) != list.end();
    };
    EXPECT_TRUE(listed());
    renderer->sceneObject().SetActive(false);
    EXPECT_FALSE(listed());
    renderer->sceneObject().SetActive(true);
    EXPECT_TRUE(listed());
}

} // namespace
} // namespace engine
