/*
 * Drops things onto the ground and starts a fire plane to check how these hazards behave over
 * time. A bullet that reaches the ground goes back to its pool and leaves a pooled splash, while
 * other bodies pass without one. The fire plane stays still until it is played. Small fixed steps
 * keep the physics and the timing repeatable.
 */
#include "CombatTestSupport.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/FirePlane.h"
#include "Kestrion/Weapon.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/data/ObjectPool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Orvanta::Kestrion::combat_test {
namespace {

using engine::ObjectPool;
using engine::Quaternion;
using engine::Vector3;

class HazardsTest : public CombatTest {
protected:
    // Counts root objects whose name begins with "Splash" and which the pool reports as spawned,
    // so a splash already handed back is left out even if its object is still in the scene.
    int SpawnedSplashes() {
        int n = 0;
        for (const auto& root : world.engine().ActiveScene().rootObjects())
            n += root->name().rfind("Splash", 0) == 0 && ObjectPool::IsSpawned(root.get());
        return n;
    }
};

TEST_F(HazardsTest, GroundSwallowsBulletsWithASplashThatGoesAway) {
    Spawn("Prefabs/Ground"); // authored with the former field name waterSplashFX
    Weapon* gun = SpawnWith<Weapon>("Prefabs/Gun");
    Bullet* bullet = ObjectPool::Spawn(engine::Resources::Load<Bullet>("Prefabs/Bullet"), {0, 0, 0},
                                       Quaternion::identity());
    bullet->StartMove(*gun, Vector3::down());
    // At most 60 steps of 0.02 s, or 1.2 s of falling; the loop ends early once the ground has
    // taken the bullet.
    for (int i = 0; i < 60 && ObjectPool::IsSpawned(&bullet->sceneObject()); ++i)
        world.Step(1, 0.02);
    EXPECT_FALSE(ObjectPool::IsSpawned(&bullet->sceneObject()));
    EXPECT_EQ(SpawnedSplashes(), 1);
    world.StepSeconds(2.4, 0.02);
    EXPECT_EQ(SpawnedSplashes(), 1);
    // The two waits bracket the splash's life: it is still there after 2.4 s and gone by 2.6 s.
    world.StepSeconds(0.2, 0.02);
    EXPECT_EQ(SpawnedSplashes(), 0);
}

TEST_F(HazardsTest, GroundIgnoresEverythingButBullets) {
    Spawn("Prefabs/Ground");
    engine::SceneObject* rock = world.CreateObject("Rock");
    rock->AddComponent<engine::SphereCollider>();
    rock->AddComponent<engine::Rigidbody>();
    world.StepSeconds(2, 0.02);
    // Being this low shows that the ground did not hold the rock up.
    EXPECT_LT(rock->transform().position().y, -3.0f);
    EXPECT_EQ(SpawnedSplashes(), 0);
}

TEST_F(HazardsTest, FirePlaneFliesAndSpinsOnceItPlays) {
    auto* plane = SpawnWith<FirePlane>("Prefabs/FirePlane");
    world.StepSeconds(0.5, kDt);
    EXPECT_TRUE(plane->transform().rotation() == Quaternion::identity());
    plane->Play();
    EXPECT_TRUE(plane->GetComponent<Waypoint::WaypointSimpleAgent>()->IsPlaying());
    world.Step(60, kDt);
    EXPECT_NEAR(plane->transform().eulerAngles().z, 90, 0.01f);
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test
