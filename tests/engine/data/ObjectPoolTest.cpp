/*
 * Checks the life of pooled copies: Spawn makes one or takes back a despawned one, and Despawn
 * switches it off, at once or after a delay of game time. Despawned copies are counted per
 * template and belong to a scene. The Recorder log tells the two kinds of spawn apart, because a
 * new copy wakes and a reused one is only enabled.
 */
#include "engine/data/ObjectPool.h"
#include "DataTestTypes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneManager.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using namespace engine;
using namespace datatest;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTestTypes();
        Resources::SetRoot(FixtureRoot());
        bullet = Resources::LoadTemplate("Prefabs/Bullet");
        // A fatal failure in SetUp keeps the test body from running, so tests may use bullet
        // without a check.
        ASSERT_NE(bullet, nullptr);
        Recorder::Log().clear();
    }

    engine::testing::World world;
    SceneObject* bullet = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(ObjectPoolTest, SpawnReusesADespawnedCopyRunningOnlyItsEnableHooksAgain) {
    SceneObject* first = ObjectPool::Spawn(bullet, Vector3(1, 0, 0), Quaternion::identity());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(first));
    EXPECT_EQ(Recorder::Log(), (Log{"wake Bullet", "enable Bullet"}));

    ObjectPool::Despawn(first);
    EXPECT_FALSE(ObjectPool::IsSpawned(first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(ObjectPool::DespawnedCount(bullet), 1u);
    ObjectPool::Despawn(first); // twice: nothing more
    EXPECT_EQ(ObjectPool::DespawnedCount(bullet), 1u);

    // Cleared so that a second wake would be seen after the reuse.
    Recorder::Log().clear();
    SceneObject* parent = world.CreateObject("Gun");
    parent->transform().SetPosition({0, 10, 0});
    // The pose is in world space again: the copy ends at (0, 0, 7) although its parent is at
    // height 10. The reused copy also takes the new parent.
    SceneObject* again = ObjectPool::Spawn(bullet, Vector3(0, 0, 7), Quaternion::Euler(0, 90, 0), parent);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Recorder::Log(), (Log{"enable Bullet"}));
    EXPECT_EQ(again->parent(), parent);
    EXPECT_EQ(again->transform().position(), Vector3(0, 0, 7));
    EXPECT_TRUE(ObjectPool::IsSpawned(again));
    EXPECT_EQ(ObjectPool::DespawnedCount(bullet), 0u);

    // The only pooled copy is in use, so this one has to be new.
    SceneObject* second = ObjectPool::Spawn(bullet, Vector3(), Quaternion::identity());
    EXPECT_NE(second, first);
}

TEST_F(ObjectPoolTest, DespawnAfterADelayOfGameTime) {
    SceneObject* copy = ObjectPool::Spawn(bullet, Vector3(), Quaternion::identity());
    ObjectPool::Despawn(copy, 0.5f);
    // 3 * 0.125 = 0.375, still below the delay of 0.5. These steps are exact in binary, so the
    // limit is hit without rounding.
    world.Step(3, 0.125);
    EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    world.Step(1, 0.125); // game time reaches 0.5
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    EXPECT_FALSE(copy->activeSelf());

    // A respawned copy forgets the old delay; game time scaled to half doubles the wait.
    ASSERT_EQ(ObjectPool::Spawn(bullet, Vector3(), Quaternion::identity()), copy);
    // Each step now adds 0.0625 of game time. After three it is 0.1875, and the fourth reaches
    // 0.25.
    Time::SetTimeScale(0.5f);
    ObjectPool::Despawn(copy, 0.25f);
    world.Step(3, 0.125);
    EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    world.Step(1, 0.125);
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
}

TEST_F(ObjectPoolTest, EachSceneHasItsOwnPoolEmptiedWhenItUnloads) {
    SceneObject* copy = ObjectPool::Spawn(bullet, Vector3(), Quaternion::identity());
    ObjectPool::Despawn(copy);
    ASSERT_EQ(ObjectPool::DespawnedCount(bullet), 1u);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Empty"));
    // The count is now taken for the newly loaded scene, whose pool is empty.
    EXPECT_EQ(ObjectPool::DespawnedCount(bullet), 0u);
    Recorder::Log().clear();
    SceneObject* fresh = ObjectPool::Spawn(bullet, Vector3(), Quaternion::identity());
    ASSERT_NE(fresh, nullptr);
    // The wake entry proves that this copy is new and did not come from the old scene's pool.
    EXPECT_EQ(Recorder::Log(), (Log{"wake Bullet", "enable Bullet"}));
    EXPECT_EQ(fresh->scene()->name(), "Empty");
}

TEST_F(ObjectPoolTest, DespawningAnObjectThePoolDidNotMakeDestroysIt) {
    SceneObject* stray = world.CreateObject("Stray");
    ObjectPool::Despawn(stray);
    // The pointer is still read after the despawn, so destruction marks the object here and does
    // not free it at once.
    EXPECT_TRUE(stray->IsDestroyed());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "'Stray' was not spawned by the pool"));
    EXPECT_EQ(ObjectPool::Spawn(static_cast<SceneObject*>(nullptr), Vector3(), Quaternion::identity()),
              nullptr);
}

// A component stands for the template object that owns it. Despawn takes the whole object, and the
// next spawn through the same component finds that copy again.
TEST_F(ObjectPoolTest, SpawningAComponentReturnsTheCopysComponent) {
    const auto* recorder = bullet->GetComponent<Recorder>();
    Recorder* copy = ObjectPool::Spawn(recorder, Vector3(), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, recorder);
    ObjectPool::Despawn(&copy->sceneObject());
    EXPECT_EQ(ObjectPool::Spawn(recorder, Vector3(), Quaternion::identity()), copy);
}

} // namespace
