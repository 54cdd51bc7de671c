/*
 * Checks raycasts against box, sphere and capsule colliders, and the table that maps layer names
 * to numbers and masks. Shapes are mostly set along the Z axis, so an expected distance is the way
 * to the centre less the half-depth. New colliders and layer changes must be visible to a ray
 * straight away, while later moves and rescaling are given a world step first. The layer table is
 * reached through static calls, so the test that renames layers puts the names back.
 */
#include "engine/physics/Physics.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double step = 0.02;

// Supplies a world and unit boxes along +Z for rays cast from the origin; a box at z = 10 has its
// near face at 9.5.
class RaycastTest : public ::testing::Test {
protected:
    testing::World world;
    // Declared after `world`, and members are initialised in that order, so the lookup runs with
    // the world already up.
    const int enemy = LayerMask::NameToLayer("Enemy");

    // A unit box at (0, 0, z) on `layer`.
    BoxCollider& Box(const std::string& name, float z, int layer) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(Vector3(0, 0, z));
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider>();
    }
};

TEST_F(RaycastTest, FindsTheNearestHitInTheMask) {
    Box("Crate", 5, 0);
    BoxCollider& target = Box("Plane", 10, enemy);
    const int mask = LayerMask::GetMask("Enemy");
    RaycastHit hit;
    // The direction has length 2, yet the distance is 9.5 in world units, so the direction's
    // length must not scale it. The crate is nearer, but its layer is outside the mask.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3(0, 0, 2), 400, mask, &hit));
    EXPECT_EQ(hit.collider, &target);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.transform(), &target.transform());

    // Without a mask the Default layer counts too, so the crate's face at 4.5 wins.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Crate");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, StopsAtItsLength) {
    Box("Plane", 10, enemy);
    const int mask = LayerMask::GetMask("Enemy");
    // The near face is at 9.5: a length of 9.4 falls short and 9.6 reaches it.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 9.4f, mask));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 9.6f, mask));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::back(), 400, mask));
    // A zero direction or a zero length gives no hit, while an infinite length is accepted.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero(), 400, mask));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 0, mask));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), Mathf::Infinity, mask));
}

TEST_F(RaycastTest, GrazingRaysMeetTheShapeExactly) {
    // A moving body's bounds sit fattened in Bullet's tree: rays that pass them but miss the box
    // must still miss.
    SceneObject* plane = world.CreateObject("Plane");
    plane->SetLayer(enemy);
    plane->AddComponent<Rigidbody>().SetIsKinematic(true);
    plane->AddComponent<BoxCollider>().SetSize(Vector3(2, 1, 2));
    // Small moves with a step after each make it a moving body. It ends at x = 0.02, so the box
    // spans −0.98 to 1.02 along X.
    for (int i = 0; i < 3; ++i) {
        plane->transform().SetPosition(Vector3(0.01f * static_cast<float>(i), 0, 0));
        world.Step(1, step);
    }
    const int mask = LayerMask::GetMask("Enemy");
    RaycastHit hit;
    // Climbing 0.00001 per unit from −0.501, the ray is still at about −0.5009 when it passes the
    // far side, below the bottom face at −0.5.
    EXPECT_FALSE(Physics::Raycast(Vector3(-10, -0.501f, 0), Vector3(1, 0.00001f, 0), 400, mask));
    // Here z runs from −1.03 to about −1.019 at the far side, still outside the face at −1.
    EXPECT_FALSE(Physics::Raycast(Vector3(-10, 0, -1.03f), Vector3(1, 0, 0.001f), 400, mask));
    ASSERT_TRUE(Physics::Raycast(Vector3(-10, -0.499f, 0), Vector3::right(), 400, mask, &hit));
    EXPECT_NEAR(hit.distance, 10 - 0.98f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    // While falling 9.5 to the top face the ray drifts 0.475 along X, so it still comes down on
    // the box.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0.05f, -1, 0), 400, mask, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
}

TEST_F(RaycastTest, LayerChangesAtRunTimeCount) {
    BoxCollider& box = Box("Plane", 10, 0);
    const int mask = LayerMask::GetMask("Enemy");
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 400, mask));
    // No step follows: the new layer has to reach the next raycast directly.
    box.sceneObject().SetLayer(enemy);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 400, mask));
    box.sceneObject().SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    // The default mask leaves out the Ignore Raycast layer, whereas AllLayers includes it.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 400, LayerMask::AllLayers));
}

TEST_F(RaycastTest, HitsTriggersButNotFromInside) {
    BoxCollider& volume = Box("Volume", 10, 0);
    volume.SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider, &volume);
    // The volume spans z from 9.5 to 10.5. Both rays start within it, and the face they leave
    // through must not count.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 10), Vector3::forward()));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 10.2f), Vector3::back()));
}

TEST_F(RaycastTest, PicksTheChildColliderOfABodyByItsOwnLayer) {
    SceneObject* craft = world.CreateObject("Craft");
    craft->transform().SetPosition(Vector3(0, 0, 20));
    craft->AddComponent<Rigidbody>().SetIsKinematic(true);
    craft->AddComponent<BoxCollider>();
    SceneObject* turret = world.CreateObject("Turret", craft);
    // This is world z = 15, so the turret's near face at 14.5 comes before the craft's at 19.5.
    turret->transform().SetLocalPosition(Vector3(0, 0, -5));
    turret->SetLayer(enemy);
    // The turret has no Rigidbody of its own: its box joins the craft's body but is still filtered
    // by the turret's layer.
    auto& turretBox = turret->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider, &turretBox);
    // With the turret's layer masked out, the ray has to go on past it to another collider of the
    // same body.
    ASSERT_TRUE(
        Physics::Raycast(Vector3::zero(), Vector3::forward(), &hit, 400, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Craft");
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), craft->GetComponent<Rigidbody>());
}

// One collider shape under a transform scale, with the ray distance it should give. `make` is a
// plain function pointer, so the lambdas that fill it cannot capture anything.
struct ShapeCase {
    const char* name;
    void (*make)(SceneObject&);
    Vector3 scale;
    float distance; // from (0, 0, −10) along +Z to the shape centred at the origin
};

class ColliderShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShapeTest, ScaleFromTheTransformApplies) {
    const ShapeCase& c = GetParam();
    testing::World world;
    SceneObject* o = world.CreateObject("Shape");
    // Set before the collider is created, so the scale has to count without a world step.
    o->transform().SetLocalScale(c.scale);
    c.make(*o);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3::forward(), &hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
}

// The expected distance is 10 less the scaled reach towards the ray. The box gives 4 · 2 / 2 = 4,
// hence 6. The sphere's radius takes the largest scale, 2, in all directions, hence 8 although Z
// is scaled by 0.5. The capsule across the ray reaches 1, hence 9, so its height of 4 does not lie
// along Z.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeTest,
    ::testing::Values(
        ShapeCase{"Box", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(Vector3(1, 1, 4)); },
                  Vector3(1, 1, 2), 6},
        ShapeCase{"BoxWithCenter",
                  [](SceneObject& o) {
                      auto& box = o.AddComponent<BoxCollider>();
                      // The centre is scaled as well: 1 · 3 moves the box to z = 3 and its
                      // half-depth is 1.5, so the ray runs 11.5.
                      box.SetCenter(Vector3(0, 0, 1));
                  },
                  Vector3(3, 3, 3), 10 - 1.5f + 3},
        ShapeCase{"SphereByLargestAxis",
                  [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(1); }, Vector3(1, 2, 0.5f),
                  8},
        ShapeCase{"CapsuleAlongZ",
                  [](SceneObject& o) {
                      auto& capsule = o.AddComponent<CapsuleCollider>();
                      // Direction 2 is the Z axis. The height includes the round ends, so the tip
                      // is 4 · 2 / 2 = 4 from the centre and the ray runs 6.
                      capsule.SetDirection(2);
                      capsule.SetHeight(4);
                  },
                  Vector3(1, 1, 2), 6},
        ShapeCase{"CapsuleAcrossTheRay",
                  [](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetHeight(4); }, Vector3(2, 1, 1),
                  9}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(ColliderTest, StaticColliderFollowsItsTransformAndShapeChanges) {
    testing::World world;
    SceneObject* o = world.CreateObject("Pillar");
    auto& sphere = o->AddComponent<SphereCollider>();
    RaycastHit hit;
    // Puts the sphere into the world at its first pose, so the changes below have to update an
    // existing collider.
    world.Step(1, step);
    o->transform().SetPosition(Vector3(0, 0, 5));
    sphere.SetRadius(2);
    world.Step(1, step);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), &hit));
    // 5 − 2 = 3. Once the scale doubles the radius to 4, the distance becomes 5 − 4 = 1.
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    o->transform().SetLocalScale(Vector3(2, 2, 2));
    world.Step(1, step);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), &hit));
    EXPECT_NEAR(hit.distance, 1, 1e-3f);
}

TEST(LayerMaskTest, NamesTheFixedTable) {
    testing::World world;
    struct Named {
        int layer;
        const char* name;
    };
    for (Named n : {Named{0, "Default"}, Named{1, "TransparentFX"}, Named{2, "Ignore Raycast"},
                    Named{4, "Water"}, Named{5, "UI"}, Named{8, "Enemy"}, Named{9, "Player"}}) {
        EXPECT_EQ(LayerMask::NameToLayer(n.name), n.layer);
        EXPECT_EQ(LayerMask::LayerToName(n.layer), n.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Layers without a name and numbers outside 0 to 31 give an empty name instead of failing.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    // The unknown name adds no bit; its −1 must not be used as a shift count. Enemy and Player
    // make 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Player", "Nothing"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask({"Default"}), 1);
    // A mask has 32 bits, so 31 is the last layer it can hold, and even the full mask answers
    // false for 32.
    EXPECT_FALSE(LayerMask(LayerMask::AllLayers).Contains(32));
    EXPECT_TRUE(LayerMask(LayerMask::AllLayers).Contains(31));
}

TEST(LayerMaskTest, ProjectsNameTheirLayers) {
    testing::World world;
    EXPECT_TRUE(LayerMask::SetLayerName(12, "Water Splash"));
    EXPECT_EQ(LayerMask::NameToLayer("Water Splash"), 12);
    // Renaming replaces the old name, so Enemy no longer resolves.
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Boss"));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    // Three refusals, with one error logged for each: layer 2 keeps its name, Boss is already
    // taken by layer 8, and 40 is past the last layer.
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Rays"));
    EXPECT_FALSE(LayerMask::SetLayerName(13, "Boss"));
    EXPECT_FALSE(LayerMask::SetLayerName(40, "Far"));
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 3);
    // Undoes both accepted changes: layer 8 is Enemy again and 12 has no name.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::LayerToName(12), "");
}

} // namespace
} // namespace engine
