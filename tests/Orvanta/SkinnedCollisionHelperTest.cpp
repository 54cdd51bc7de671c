/*
 * Checks that a mesh collider keeps up with a skinned mesh. The helper builds a collision mesh
 * from the current bone pose on its first frame, then renews it about every 0.2 s while enabled,
 * or at once through UpdateCollisionMesh. The tests turn the root bone, step a number of frames
 * and cast rays to see which pose the collider has.
 */
#include "Orvanta/SkinnedCollisionHelper.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/testing/SkinnedPlate.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

class SkinnedCollisionHelperTest : public ::testing::Test {
protected:
    SkinnedCollisionHelperTest() {
        arm = world.CreateObject("Arm");
        // The arm stays inactive until bones, mesh and all components are in place, so that
        // nothing wakes half set up.
        arm->SetActive(false);
        auto& renderer = arm->AddComponent<SkinnedMeshRenderer>();
        root = world.CreateObject("Root", arm);
        SceneObject* tip = world.CreateObject("Tip", root);
        tip->transform().SetLocalPosition({0, 2, 0});
        // Skinned vertices refer to bones by index, so the order counts. Tip is a child of Root,
        // and turning Root swings the whole arm.
        renderer.bones = {&root->transform(), &tip->transform()};
        renderer.SetSharedMesh(engine::testing::SkinnedPlate());
        collider = &arm->AddComponent<MeshCollider>();
        helper = &arm->AddComponent<SkinnedCollisionHelper>();
        arm->SetActive(true);
    }

    // A ray along +Z at (x, 0.25) toward the arm's plane.
    static bool RayHits(float x) {
        // The ray runs from z = -5 for 10 units, so it crosses z = 0 halfway.
        RaycastHit hit;
        return Physics::Raycast({x, 0.25f, -5}, Vector3::forward(), 10, -1, &hit);
    }

    engine::testing::World world;
    SceneObject* arm = nullptr;
    SceneObject* root = nullptr;
    MeshCollider* collider = nullptr;
    SkinnedCollisionHelper* helper = nullptr;
};

TEST_F(SkinnedCollisionHelperTest, TheColliderFollowsTheBonesAtTheNextRefresh) {
    EXPECT_EQ(helper->Mesh(), nullptr); // before its first frame
    world.Step(1, 0.02);
    ASSERT_NE(helper->Mesh(), nullptr);
    EXPECT_EQ(collider->sharedMesh(), helper->Mesh());
    EXPECT_TRUE(RayHits(-0.4f));
    EXPECT_FALSE(RayHits(1.5f));

    // Turning by -90° about Z takes (x, y) to (y, -x). The ray at (1.5, 0.25) then meets what was
    // (-0.25, 1.5) on the upright arm, and the one at (-0.4, 0.25) passes beyond its base.
    root->transform().SetLocalEulerAngles({0, 0, -90}); // the arm now reaches along +X
    world.Step(8, 0.02);                                // 0.18 s: not refreshed yet
    EXPECT_FALSE(RayHits(1.5f));
    world.Step(2, 0.02); // the 0.2 s refresh
    EXPECT_TRUE(RayHits(1.5f));
    EXPECT_FALSE(RayHits(-0.4f));
}

TEST_F(SkinnedCollisionHelperTest, ItRefreshesOnlyWhileEnabled) {
    world.Step(1, 0.02);
    helper->SetEnabled(false);
    root->transform().SetLocalEulerAngles({0, 0, -90});
    // 30 × 0.02 = 0.6 s is about three refresh intervals, and none of them may touch the collider
    // while the helper is off.
    world.Step(30, 0.02);
    EXPECT_FALSE(RayHits(1.5f));
    helper->UpdateCollisionMesh(); // the public refresh still works
    EXPECT_TRUE(RayHits(1.5f));
    helper->SetEnabled(true);
    root->transform().SetLocalEulerAngles({0, 0, 0});
    // 11 × 0.02 = 0.22 s, just over one interval, is enough for the timed refresh to resume.
    world.Step(11, 0.02);
    EXPECT_TRUE(RayHits(-0.4f));
}

TEST_F(SkinnedCollisionHelperTest, AMissingPartIsReportedOnce) {
    SceneObject* lone = world.CreateObject("Lone");
    lone->AddComponent<SkinnedCollisionHelper>();
    // Several refreshes would fall due in these 0.6 s, so an error repeated at each of them would
    // push the count above 1.
    world.Step(30, 0.02);
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "'Lone': the object has no SkinnedMeshRenderer"));
}

} // namespace
