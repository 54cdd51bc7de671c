/*
 * Exercises the player's craft from arming to death: shop upgrades, activation, bullet hits,
 * shooting routines, straight flight and the helicopter's turning body. The fixture spawns a craft
 * but leaves it uninitialised, so a test can change it first and then call Ready, which
 * initialises, activates and runs one step. Bullets and effects are pooled, so tests look for them
 * among the scene's roots with Spawned instead of keeping handles from the calls that made them.
 * Timing checks count frames of 1/60 s against the weapons' cooldowns.
 */
#include "CombatTestSupport.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/HelicopterPlayer.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/Weapon.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/data/ObjectPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include <cmath>
#include <vector>

namespace Orvanta::Kestrion::combat_test {
namespace {

using engine::ObjectPool;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Global because the listener is a plain function. The fixture's constructor resets it, otherwise
// deaths from an earlier test in the same process would be counted.
int diedCount = 0;
void CountDeath(engine::Object*, const engine::EventArgs&) {
    ++diedCount;
}

class PlayerManagerTest : public CombatTest {
protected:
    PlayerManagerTest() {
        diedCount = 0;
        craft = SpawnWith<PlayerManager>("Prefabs/Craft");
    }
    void Ready() {
        craft->Initialize();
        craft->Activate();
        Step();
    }
    // Spawned roots of the scene whose name starts with `name`.
    std::vector<SceneObject*> Spawned(const std::string& name) {
        // The name must match from its first character, so "Bullet" does not also pick up
        // "ArcBullet". Objects that have gone back to the pool are skipped even if they are still
        // roots.
        std::vector<SceneObject*> found;
        for (const auto& root : world.engine().ActiveScene().rootObjects())
            if (root->name().rfind(name, 0) == 0 && ObjectPool::IsSpawned(root.get()))
                found.push_back(root.get());
        return found;
    }
    // An enemy gun 20 units ahead of the craft, facing it.
    Weapon& EnemyGun() { return *SpawnWith<Weapon>("Prefabs/Gun", {0, 0, 20}, Quaternion::Euler(0, 180, 0)); }

    PlayerManager* craft = nullptr;
};

TEST_F(PlayerManagerTest, InitializeArmsTheWeaponsWithTheShopUpgrades) {
    struct Case {
        int rateOnFire, health;
        float cooldown, fullHealth;
    };
    // Each rate upgrade multiplies the 0.2 s cooldown by 0.92, down to a floor of 0.05 s: one
    // gives 0.184, while sixty would give about 0.0013 and stop at the floor. Each health upgrade
    // adds 10 to 100, so two give 120. The rocket gun keeps its cooldown of 1 s in every case.
    for (const Case& c : {Case{0, 0, 0.2f, 100}, Case{1, 0, 0.184f, 100},
                          Case{3, 2, 0.2f * 0.92f * 0.92f * 0.92f, 120}, Case{60, 5, 0.05f, 150}}) {
        // The upgrades are set before Initialize, because the craft takes them up while it is
        // being armed. A fresh craft per case keeps one case's changes out of the next.
        App::SetRateOnFire(c.rateOnFire);
        App::SetHealth(c.health);
        PlayerManager* armed = SpawnWith<PlayerManager>("Prefabs/Craft");
        armed->Initialize();
        armed->Activate();
        EXPECT_NEAR(armed->MachineGun()->Cooldown(), c.cooldown, 1e-6f) << c.rateOnFire;
        EXPECT_EQ(armed->Health(), c.fullHealth) << c.health;
        EXPECT_EQ(armed->MachineGun()->BulletDamage(), 10);
        EXPECT_EQ(armed->RocketGun()->BulletDamage(), 100);
        EXPECT_EQ(armed->RocketGun()->Cooldown(), 1);
    }
    // A cooldown authored below the floor is left as authored.
    EXPECT_EQ(PlayerManager::CooldownWithUpgrades(0.03f, 2), 0.03f);
    // A negative upgrade count adds nothing: the result is 100, not 70.
    EXPECT_EQ(PlayerManager::MaxHealthWithUpgrades(100, -3), 100);
}

TEST_F(PlayerManagerTest, InitializeShowsTheMachineGunAndFindsTheCamera) {
    craft->Initialize();
    EXPECT_EQ(craft->ActiveWeapon(), craft->MachineGun());
    EXPECT_TRUE(craft->MachineGun()->sceneObject().activeSelf());
    EXPECT_FALSE(craft->RocketGun()->sceneObject().activeSelf());
    ASSERT_NE(craft->Camera(), nullptr);
    EXPECT_EQ(craft->Camera()->sceneObject().name(), "Camera");
    EXPECT_EQ(craft->Agent()->OriginSpeed(), 4);
    EXPECT_FALSE(craft->Agent()->IsPlaying());
    craft->Activate();
    EXPECT_TRUE(craft->IsActive());
    EXPECT_TRUE(craft->Agent()->IsPlaying());
}

TEST_F(PlayerManagerTest, AHiddenCraftStillFindsItsCamera) {
    // Hidden before Initialize, so the camera has to be found from an inactive craft.
    craft->sceneObject().SetActive(false);
    craft->Initialize();
    EXPECT_NE(craft->Camera(), nullptr);
}

TEST_F(PlayerManagerTest, DeactivateStopsTheAgentOnlyWhenAsked) {
    Ready();
    craft->Deactivate(false);
    EXPECT_FALSE(craft->IsActive());
    EXPECT_TRUE(craft->Agent()->IsPlaying());
    // The craft is already inactive here, so Deactivate must not return early on that state, or
    // the agent would keep flying.
    craft->Deactivate(true);
    EXPECT_FALSE(craft->Agent()->IsPlaying());
}

TEST_F(PlayerManagerTest, OwnBulletsPassThroughTheCraft) {
    Ready();
    craft->MachineGun()->Shot(); // the muzzle lies inside the craft's collider
    const std::vector<SceneObject*> bullets = Spawned("Bullet");
    ASSERT_EQ(bullets.size(), 1u);
    Step(3);
    EXPECT_TRUE(ObjectPool::IsSpawned(bullets[0]));
    EXPECT_TRUE(bullets[0]->GetComponent<Bullet>()->IsFlying());
    EXPECT_TRUE(Spawned("HitFx").empty());
}

TEST_F(PlayerManagerTest, AnEnemyBulletShowsTheHitAndReturnsToThePoolLeavingHealthAlone) {
    Ready();
    EnemyGun().Shot();
    SceneObject* bullet = Spawned("Bullet").at(0);
    // The cap of 120 frames, 2 s, lets the test fail rather than hang if the bullet never hits.
    // The pointer may still be asked about after the bullet's return, because the pool keeps the
    // object.
    for (int i = 0; i < 120 && ObjectPool::IsSpawned(bullet); ++i)
        Step();
    EXPECT_FALSE(ObjectPool::IsSpawned(bullet));
    const std::vector<SceneObject*> effects = Spawned("HitFx");
    ASSERT_EQ(effects.size(), 1u);
    const Vector3 at = effects[0]->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_GT(at.z, 1.0f); // at the bullet, by the craft's nose
    EXPECT_LT(at.z, 2.5f);
    EXPECT_TRUE(effects[0]->GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_EQ(craft->Health(), 100);
    EXPECT_FALSE(craft->IsDie());
    // The hit effect has to return to the pool by itself within this time.
    world.StepSeconds(2.1, kDt);
    EXPECT_TRUE(Spawned("HitFx").empty());
}

TEST_F(PlayerManagerTest, ACraftAuthoredWithoutHealthDiesAtItsFirstHit) {
    // Set before Ready, since Initialize fills the health from this value. A hit takes no health
    // from a full craft, so it is the health of zero that turns this hit into a death.
    Author(*craft, R"({"maxHealth": 0})");
    Ready();
    EnemyGun().Shot();
    world.StepSeconds(1.5, kDt);
    EXPECT_TRUE(craft->IsDie());
}

TEST_F(PlayerManagerTest, DieRunsOnceAndHandsTheCraftToPhysics) {
    Ready();
    craft->OnDie.Add(&CountDeath);
    craft->Die();
    // The second call must not raise the event again or spawn another explosion, which the counts
    // of one below check.
    craft->Die();
    EXPECT_EQ(diedCount, 1);
    EXPECT_TRUE(craft->IsDie());
    EXPECT_FALSE(craft->IsActive());
    EXPECT_FALSE(craft->Agent()->IsPlaying());
    EXPECT_FALSE(craft->GetComponent<PlayerInputHandler>()->enabled());
    EXPECT_FALSE(craft->GetComponent<engine::Rigidbody>()->isKinematic());
    const std::vector<SceneObject*> explosions = Spawned("Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_TRUE(explosions[0]->transform().position() == Vector3(0, 1, 0));
    EXPECT_TRUE(explosions[0]->GetComponent<engine::ParticleSystem>()->IsPlaying());
    // Steps of 0.02 s match the physics step, so the now non-kinematic body moves within these few
    // frames.
    world.Step(3, 0.02);
    EXPECT_GT(craft->transform().position().z, 0.05f); // thrown forward
    world.StepSeconds(5, kDt);
    EXPECT_EQ(Spawned("Explosion").size(), 1u); // never returned to the pool
}

TEST_F(PlayerManagerTest, CoShotFiresOncePerCooldownAndNothingForAShortPress) {
    Ready();
    // The routine runs on a component outside the craft, and its handle lets the test stop it as a
    // released press would.
    engine::Component& holder = world.CreateObject("Input")->AddComponent<TestLevel>();
    // A press shorter than one cooldown (0.2 s) fires nothing.
    engine::RoutineHandle shooting = holder.StartRoutine(craft->Co_Shot());
    // Eleven frames are about 0.183 s, just under the cooldown. The 30 frames after the stop would
    // reveal a shot that was still pending.
    Step(11);
    holder.StopRoutine(shooting);
    Step(30);
    EXPECT_TRUE(Spawned("Bullet").empty());

    // Then one shot per cooldown (12 frames of 1/60 s, or 13 with rounding), the first after one.
    int frames = 0;
    // Takes a frame number counted from the start of the routine and steps only the difference, so
    // stepTo(14) after stepTo(11) runs three frames. It returns the bullets spawned at that
    // moment.
    auto stepTo = [&](int frame) {
        Step(frame - frames);
        frames = frame;
        return Spawned("Bullet").size();
    };
    shooting = holder.StartRoutine(craft->Co_Shot());
    // With 12 or 13 frames per shot, the first falls on frame 12 or 13 and the second on 24 to 26,
    // so the checks sit just outside those windows.
    EXPECT_EQ(stepTo(11), 0u);
    EXPECT_EQ(stepTo(14), 1u);
    EXPECT_EQ(stepTo(23), 1u);
    EXPECT_EQ(stepTo(27), 2u);
    // The cooldown is read afresh before each shot: the waiting one keeps 0.2 s, the next waits 1 s.
    craft->MachineGun()->SetCooldown(1);
    EXPECT_EQ(stepTo(41), 3u);
    // The third shot falls on frame 36 to 39 and the 1 s wait takes 60 or 61 frames, so the fourth
    // comes between frames 96 and 100.
    EXPECT_EQ(stepTo(95), 3u);
    EXPECT_EQ(stepTo(101), 4u);
}

TEST_F(PlayerManagerTest, RocketFireShootsFromTheRocketGunWhileTheMachineGunIsActive) {
    Ready();
    engine::Transform& target = Target({0, 0, 40});
    craft->RocketFire(target);
    const std::vector<SceneObject*> rockets = Spawned("ArcBullet");
    ASSERT_EQ(rockets.size(), 1u);
    // The arc starts at once, so the rocket has already left the rocket gun's muzzle by one step.
    EXPECT_LT(Vector3::Distance(rockets[0]->transform().position(), Vector3(1, 0, 3)), 1.0f);
    // Damage of 100 belongs to the rocket gun, the machine gun's being 10, so it shows which gun
    // fired although the active weapon did not change.
    EXPECT_EQ(rockets[0]->GetComponent<Bullet>()->Damage(), 100);
    EXPECT_EQ(craft->ActiveWeapon(), craft->MachineGun());
}

TEST_F(PlayerManagerTest, MoveToForwardFliesStraightThenCallsBack) {
    Ready();
    int calls = 0;
    // With a duration of zero the routine calls back inside StartRoutine and leaves the craft
    // where it was.
    craft->StartRoutine(craft->Co_MoveToForward(0, 5, [&calls] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(craft->transform().position() == Vector3(0, 0, 0));

    // Turned by 90 degrees, forward is +X, so the flight has to follow the craft's heading rather
    // than the world's Z axis.
    craft->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    craft->StartRoutine(craft->Co_MoveToForward(1, 5, [&calls] { ++calls; }));
    EXPECT_TRUE(craft->transform().position() == Vector3(0, 0, 0)); // not on the frame it starts
    // 59 frames are just short of the 1 s flight and two more pass its end. The tolerance of 0.1
    // on x is a little more than one frame of travel, 5/60 or about 0.083.
    Step(59);
    EXPECT_EQ(calls, 1);
    Step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(craft->transform().position().x, 5, 0.1f);
    EXPECT_NEAR(craft->transform().position().z, 0, 1e-4f);
}

TEST_F(PlayerManagerTest, HelicopterBodyTurnsWithTheActiveWeapon) {
    auto* helicopter = SpawnWith<HelicopterPlayer>("Prefabs/Helicopter", {10, 0, 0});
    engine::Transform* model = helicopter->HelicopterModel();
    // Taken before Initialize moves the model under the machine gun. The world position must
    // survive the change of parent, or the body would visibly jump.
    const Vector3 modelAt = model->position();
    helicopter->Initialize();
    EXPECT_EQ(model->parent(), &helicopter->MachineGun()->transform());
    EXPECT_TRUE(model->position() == modelAt);
    EXPECT_TRUE(model->sceneObject().activeInHierarchy());

    // The body is not turned directly: it follows because it is now a child of the gun, so 30
    // degrees on the gun appear as 30 degrees between the body and the craft.
    helicopter->UpdateWeaponRotation(0, 30);
    EXPECT_NEAR(Vector3::Angle(model->forward(), helicopter->transform().forward()), 30, 0.01f);
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test
