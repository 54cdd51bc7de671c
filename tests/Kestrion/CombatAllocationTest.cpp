#include "CombatTestSupport.h"
#include "Kestrion/Bullet.h"
#include "engine/data/ObjectPool.h"
#include "engine/testing/AllocationCounter.h"
#include <utility>
#include <vector>

namespace Orvanta::Kestrion::combat_test {
namespace {

using engine::ObjectPool;
using engine::Quaternion;
using engine::Vector3;
using engine::testing::AllocationCounter;

class CombatAllocationTest : public CombatTest {
protected:
    int BulletsInFlight() {
        int n = 0;
        for (const auto& root : world.engine().ActiveScene().rootObjects())
            n += root->GetComponent<Bullet>() != nullptr && ObjectPool::IsSpawned(root.get());
        return n;
    }
    // Spawns and despawns `count` copies of the template at `path`, so the pool holds them.
    void Warm(const char* path, int count) {
        std::vector<engine::SceneObject*> copies;
        for (int i = 0; i < count; ++i)
            copies.push_back(ObjectPool::Spawn(engine::Resources::Load<engine::SceneObject>(path),
                                               Vector3(0, -100, 0), Quaternion::identity()));
        for (engine::SceneObject* copy : copies)
            ObjectPool::Despawn(copy);
    }
};

// The craft firing and ten enemies shooting back: bullets fly, hit, trigger effects and return to
// their pools, aim rays run every physics tick, routines wait and resume. Once the pools hold their
// peaks, a frame of all that takes nothing from the heap.
TEST_F(CombatAllocationTest, AFightOnceRunningAllocatesNothing) {
    Author(*engine::Resources::Load<Bullet>("Prefabs/Bullet"), R"({"lifetime": 4})");
    auto* enemyTemplate = engine::Resources::Load<EnemyManager>("Prefabs/Enemy");
    // Steady fire on both sides, so the number of flights in the air repeats once the first bullets
    // have run out their lifetime: the peaks are all reached while warming up.
    Author(*enemyTemplate, R"({"maxHealth": 1e12, "machineGunCooldownRange": [0.5, 0.5], "precision": 0})");
    PlayerManager* craft = SpawnWith<PlayerManager>("Prefabs/Craft");
    craft->Initialize();
    craft->Activate();
    TestLevel& level = Level(craft);
    level.StartRoutine(craft->Co_Shot());
    craft->UpdateWeaponRotation(0, 0);
    for (int i = 0; i < 10; ++i) {
        auto* enemy = engine::Instantiate(enemyTemplate, Vector3(-15 + 3.0f * static_cast<float>(i), 0, 40),
                                          Quaternion::Euler(0, 180, 0));
        enemy->Initialize(level);
        enemy->Activate();
    }
    Warm("Prefabs/HitFx", 64);
    Warm("Prefabs/Bullet", 200);
    world.StepSeconds(6, kDt);

    AllocationCounter::Start();
    world.StepSeconds(4, kDt);
    AllocationCounter::Stop();

    EXPECT_EQ(AllocationCounter::Count(), 0);
    EXPECT_GT(BulletsInFlight(), 30) << "the fight is on";
    EXPECT_LT(ObjectPool::DespawnedCount(engine::Resources::Load<engine::SceneObject>("Prefabs/HitFx")), 64u)
        << "hits were shown";
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test
