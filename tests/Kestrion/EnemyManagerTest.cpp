#include "CombatTestSupport.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/TankEnemyManager.h"
#include "Kestrion/Weapon.h"
#include "engine/data/ObjectPool.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include <set>
#include <vector>

namespace Orvanta::Kestrion::combat_test {
namespace {

using engine::ObjectPool;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

class EnemyManagerTest : public CombatTest {
protected:
    EnemyManagerTest() {
        craft = SpawnWith<PlayerManager>("Prefabs/Craft");
        craft->Initialize();
        craft->Activate();
        level = &Level(craft);
        // OnDie is static and this handler is bound to the fixture. The base class clears the
        // event in its destructor, so the binding does not reach into the next test.
        EnemyManager::OnDie.Add<&EnemyManagerTest::Enemy_OnDie>(this);
    }
    EnemyManager* MakeEnemy(const char* path = "Prefabs/Enemy", Vector3 at = {0, 0, 30}) {
        // Facing the craft at the origin.
        return SpawnWith<EnemyManager>(path, at, Quaternion::Euler(0, 180, 0));
    }
    // A bullet of `damage` appearing on `enemy`; contacts come with the next physics step.
    Bullet* HitWith(EnemyManager& enemy, float damage) {
        Bullet* bullet = ObjectPool::Spawn(engine::Resources::Load<Bullet>("Prefabs/Bullet"),
                                           enemy.transform().position(), Quaternion::identity());
        bullet->SetDamage(damage);
        // Fired in the name of the craft's machine gun, which also keeps these bullets out of
        // NewBullets().
        bullet->StartMove(*craft->MachineGun(), Vector3::up());
        return bullet;
    }
    // One frame of 0.02 s instead of the 0.0167 s of kDt, used where contacts have to be worked
    // out.
    void Physics() { world.Step(1, 0.02); }
    SceneObject* HealthBar(EnemyManager& enemy) { return enemy.sceneObject().Find("HealthBar"); }
    float Fill(EnemyManager& enemy) {
        return HealthBar(enemy)->Find("Fill")->GetComponent<engine::Image>()->fillAmount();
    }
    // Enemy bullets spawned now that were not spawned at the last call (pooled copies come back).
    std::vector<Bullet*> NewBullets() {
        std::vector<Bullet*> found;
        std::set<Bullet*> now;
        // Only root objects are searched, and copies resting in the pool are passed over, as are
        // bullets of the craft's own gun.
        for (const auto& root : world.engine().ActiveScene().rootObjects())
            if (Bullet* b = root->GetComponent<Bullet>();
                b && ObjectPool::IsSpawned(root.get()) && b->Weapon() != craft->MachineGun()) {
                now.insert(b);
                if (!seen.count(b)) found.push_back(b);
            }
        // The set is replaced, not extended: a pooled bullet counts as new again after a call that
        // found it gone. A call whose result is dropped marks what is in flight as known.
        seen = std::move(now);
        return found;
    }
    int SpawnedHitEffects() {
        int n = 0;
        // rfind with position 0 tests for a prefix, so numbered or suffixed clones of the effect
        // are counted too.
        for (const auto& root : world.engine().ActiveScene().rootObjects())
            n += root->name().rfind("HitFx", 0) == 0 && ObjectPool::IsSpawned(root.get());
        return n;
    }

    // Runs inside the death event and records what is true at that very moment, which the tests
    // could not see once the physics step has returned.
    void Enemy_OnDie(engine::Object* sender, const engine::EventArgs&) {
        deaths.push_back(sender);
        bulletSpawnedAtDeath = lastBullet && ObjectPool::IsSpawned(&lastBullet->sceneObject());
        // Kill reports how many tweens it stopped on the model's renderer. 0 means the colour
        // change had not begun; the initial -1 means no tank has died.
        if (auto* tank = dynamic_cast<TankEnemyManager*>(sender))
            tweensAtDeath =
                engine::Tween::Kill(tank->sceneObject().Find("Model")->GetComponent<engine::MeshRenderer>());
    }

    PlayerManager* craft = nullptr;
    TestLevel* level = nullptr;
    std::vector<engine::Object*> deaths;
    std::set<Bullet*> seen;
    Bullet* lastBullet = nullptr;
    bool bulletSpawnedAtDeath = false;
    int tweensAtDeath = -1;
};

TEST_F(EnemyManagerTest, InitializeHidesAndShrinksActivateShowsGrowsAndArms) {
    EnemyManager* enemy = MakeEnemy();
    enemy->Initialize(*level);
    EXPECT_EQ(enemy->Health(), 100);
    EXPECT_FALSE(HealthBar(*enemy)->activeSelf());
    EXPECT_TRUE(enemy->transform().localScale() == Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(enemy->IsShooting());

    enemy->Activate();
    EXPECT_TRUE(HealthBar(*enemy)->activeSelf());
    EXPECT_TRUE(enemy->IsShooting());
    EXPECT_EQ(enemy->GetComponentInChildren<Weapon>()->BulletDamage(), 10);
    // Growth from 0.5 to 1 is still under way at 0.25 s and has ended by 0.55 s, at exactly one.
    world.StepSeconds(0.25, kDt);
    EXPECT_GT(enemy->transform().localScale().x, 0.5f);
    EXPECT_LT(enemy->transform().localScale().x, 1.0f);
    world.StepSeconds(0.3, kDt);
    EXPECT_TRUE(enemy->transform().localScale() == Vector3::one());
}

TEST_F(EnemyManagerTest, AnEnemysGunsCastNoAimRayWhileTheCraftsGunStillDoes) {
    EnemyManager* enemy = MakeEnemy();
    // The enemy has not been initialized or activated yet, so its guns have aim tracking off from
    // the moment it is spawned.
    for (const auto& weapon : enemy->Weapons())
        EXPECT_FALSE(weapon->TracksAim());
    // A second enemy right in front of the first one's guns, and of the craft's gun.
    MakeEnemy("Prefabs/Enemy", {0, 0, 10});
    world.Step(2, 0.02);
    for (const auto& weapon : enemy->Weapons())
        EXPECT_FALSE(weapon->IsAimCapture());
    EXPECT_TRUE(craft->MachineGun()->TracksAim());
}

TEST_F(EnemyManagerTest, BulletDamageIsClampedAndFillsTheBar) {
    struct Case {
        float damage, health, fill;
        bool dies;
    };
    // Starting from 100: 30 leaves 70 and a fill of 0.7; -50 would give 150 and is held at 100;
    // 250 would give -150 and is held at 0.
    for (const Case& c : {Case{30, 70, 0.7f, false}, Case{-50, 100, 1, false}, Case{100, 0, 0, true},
                          Case{250, 0, 0, true}}) {
        deaths.clear();
        // The damage also spreads the enemies out, at z = 330, -470, 1030 and 2530, so a bullet
        // placed on one touches no other.
        EnemyManager* enemy = MakeEnemy("Prefabs/Enemy", {0, 0, 30 + 10 * c.damage});
        enemy->Initialize(*level);
        enemy->Activate();
        lastBullet = HitWith(*enemy, c.damage);
        Physics();
        EXPECT_EQ(enemy->Health(), c.health) << c.damage;
        EXPECT_FLOAT_EQ(Fill(*enemy), c.fill) << c.damage;
        EXPECT_EQ(enemy->IsDie(), c.dies) << c.damage;
        EXPECT_EQ(deaths.size(), c.dies ? 1u : 0u) << c.damage;
        EXPECT_FALSE(ObjectPool::IsSpawned(&lastBullet->sceneObject())) << c.damage;
        if (c.dies) {
            EXPECT_TRUE(bulletSpawnedAtDeath) << "the bullet is killed after the death";
            EXPECT_FALSE(HealthBar(*enemy)->activeSelf());
            EXPECT_FALSE(enemy->IsShooting());
            // With the kinematic flag off, the wreck is left to the physics.
            EXPECT_FALSE(enemy->Rb()->isKinematic());
        }
    }
}

TEST_F(EnemyManagerTest, ADeadEnemyLetsBulletsPassAndDiesOnce) {
    EnemyManager* enemy = MakeEnemy();
    enemy->Initialize(*level);
    enemy->Activate();
    HitWith(*enemy, 60);
    // Both bullets land in the same physics step: 60 leaves 40, the next 60 brings it to 0, and
    // the death must still be raised once.
    lastBullet = HitWith(*enemy, 60);
    Physics();
    EXPECT_TRUE(enemy->IsDie());
    EXPECT_EQ(deaths.size(), 1u);
    const int effects = SpawnedHitEffects();

    // A hit would remove this bullet and spawn an effect, so a bullet still spawned and an
    // unchanged effect count show that it passed through.
    Bullet* late = HitWith(*enemy, 60);
    Physics();
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(ObjectPool::IsSpawned(&late->sceneObject()));
    EXPECT_EQ(SpawnedHitEffects(), effects);
}

TEST_F(EnemyManagerTest, PrecisionDecidesWhetherShotsAreAimed) {
    for (float precision : {0.0f, 1.0f}) {
        // Off to the side, so that aimed bullets turn toward the craft and straight ones do not.
        EnemyManager* enemy = MakeEnemy("Prefabs/Enemy", {20 + 100 * precision, 0, 30});
        Author(*enemy, precision == 0 ? R"({"precision": 0})" : R"({"precision": 1})");
        enemy->Initialize(*level);
        enemy->Activate();
        int aimed = 0, straight = 0;
        for (int frame = 0; frame < 240; ++frame) {
            // Bullets are collected before the step and judged after it, which gives a fresh
            // bullet one frame to take its direction.
            std::vector<Bullet*> fired = NewBullets();
            Step();
            // A straight shot flies along -z with x near 0. Aimed at the origin from (20, 0, 30) x
            // is about -0.55, from (120, 0, 30) about -0.97, so -0.1 separates the two clearly.
            for (Bullet* b : fired)
                ++(b->transform().forward().x < -0.1f ? aimed : straight);
        }
        enemy->sceneObject().SetActive(false);
        EXPECT_GE(aimed + straight, 3) << precision;
        EXPECT_EQ(precision == 0 ? aimed : straight, 0) << precision;
    }
}

TEST_F(EnemyManagerTest, TheFirstShotWaitsAPauseFromTheCooldownRange) {
    // The pause is drawn from a range, so several enemies are tried; 120 frames, or 2 s, end the
    // wait if no shot comes.
    for (int run = 0; run < 5; ++run) {
        EnemyManager* enemy = MakeEnemy("Prefabs/Enemy", {0, 0, 30.0f + 10 * run});
        enemy->Initialize(*level);
        enemy->Activate();
        int frames = 0;
        while (NewBullets().empty() && frames < 120) {
            Step();
            ++frames;
        }
        EXPECT_GE(frames, 12) << run; // 0.2 s of 1/60 s frames
        EXPECT_LE(frames, 61) << run; // 1 s, and the frame it lands in
        enemy->sceneObject().SetActive(false);
    }
}

TEST_F(EnemyManagerTest, AfterTheCraftDiesOnlyTheWaitingShotIsFired) {
    EnemyManager* enemy = MakeEnemy();
    // A fixed pause puts the shots at 0.5 s and 1.0 s. The craft dies at 0.6 s, so nothing new is
    // seen at 0.9 s, and at 1.1 s the shot already due has been fired and the routine has ended.
    Author(*enemy, R"({"machineGunCooldownRange": [0.5, 0.5]})");
    enemy->Initialize(*level);
    enemy->Activate();
    world.StepSeconds(0.6, kDt);
    EXPECT_EQ(NewBullets().size(), 1u);
    craft->Die();
    world.StepSeconds(0.3, kDt);
    EXPECT_TRUE(NewBullets().empty());
    EXPECT_TRUE(enemy->IsShooting());
    world.StepSeconds(0.2, kDt);
    EXPECT_EQ(NewBullets().size(), 1u); // the one already waiting
    EXPECT_FALSE(enemy->IsShooting());
    world.StepSeconds(2, kDt);
    EXPECT_TRUE(NewBullets().empty());
}

TEST_F(EnemyManagerTest, WithoutACurrentCraftTheShootingRoutineEnds) {
    EnemyManager* enemy = MakeEnemy();
    // Full precision would aim the shot due at 0.5 s; the craft is taken away at 0.2 s, so a
    // straight shot can only come from the missing target.
    Author(*enemy, R"({"machineGunCooldownRange": [0.5, 0.5], "precision": 1})");
    enemy->Initialize(*level);
    enemy->Activate();
    world.StepSeconds(0.2, kDt);
    level->craft = nullptr; // a hand-over: the waiting shot has nothing to aim at
    world.StepSeconds(0.4, kDt);
    const std::vector<Bullet*> fired = NewBullets();
    ASSERT_EQ(fired.size(), 1u);
    Step();
    EXPECT_NEAR(fired[0]->transform().forward().z, -1, 1e-4f); // straight ahead
    EXPECT_FALSE(enemy->IsShooting());

    EnemyManager* later = MakeEnemy("Prefabs/Enemy", {0, 0, 60});
    later->Initialize(*level);
    // Waking without a current craft does not start the routine at all.
    later->Activate();
    EXPECT_FALSE(later->IsShooting());
}

TEST_F(EnemyManagerTest, WokenTwiceAnEnemyShootsAsOftenAsOnceAndNotAtAllAfterItsDeath) {
    EnemyManager* enemy = MakeEnemy();
    Author(*enemy, R"({"machineGunCooldownRange": [0.5, 0.5]})");
    enemy->Initialize(*level);
    enemy->Activate();
    enemy->Activate(); // listed in a second scenario entry
    world.StepSeconds(1.1, kDt);
    // One routine fires at 0.5 s and 1.0 s; a second one started by the repeated Activate() would
    // make it four bullets.
    EXPECT_EQ(NewBullets().size(), 2u);

    HitWith(*enemy, 1000);
    Physics();
    ASSERT_TRUE(enemy->IsDie());
    // Marks the bullets fired before the death as known, so that the check below sees only later
    // ones.
    NewBullets();
    enemy->Activate(); // a later entry wakes the wreck
    world.StepSeconds(2, kDt);
    EXPECT_TRUE(NewBullets().empty());
    EXPECT_FALSE(enemy->IsShooting());
    EXPECT_FALSE(HealthBar(*enemy)->activeSelf());
}

TEST_F(EnemyManagerTest, ATankRaisesItsDeathBeforeTurningGrey) {
    EnemyManager* tank = MakeEnemy("Prefabs/Tank");
    tank->Initialize(*level);
    tank->Activate();
    EXPECT_FALSE(tank->IsShooting()); // no weapons: it never fires
    HitWith(*tank, 100);
    Physics();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(tweensAtDeath, 0);
    Physics();
    EXPECT_GT(tank->Rb()->velocity().y, 2.5f); // thrown upwards: 3 units per second, less one step of gravity
    world.StepSeconds(0.35, kDt);
    SceneObject* model = tank->sceneObject().Find("Model");
    const engine::Color grey = TankEnemyManager::kDeadColor;
    EXPECT_TRUE(model->GetComponent<engine::MeshRenderer>()->color() == grey);
    EXPECT_TRUE(model->Find("Turret")->GetComponent<engine::MeshRenderer>()->color() == grey);
    // The colour reaches the model and its turret but not this child, so the change does not cover
    // the whole hierarchy blindly.
    EXPECT_FALSE(model->Find("Hidden")->GetComponent<engine::MeshRenderer>()->color() == grey);
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test
