/*
 * Fires a gun prefab in a stepped physics world and observes the barrel, the spawned bullet and
 * the aim capture from outside. The fixture spawns the gun once per test, and the tests alternate
 * between calls on it and world steps, since recoil and capture are read after time has passed.
 * Target boxes are told apart by their layer.
 */
#include "Kestrion/Weapon.h"
#include "CombatTestSupport.h"
#include "Kestrion/Bullet.h"
#include "engine/data/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

namespace Orvanta::Kestrion::combat_test {
namespace {

using engine::Vector3;

class WeaponTest : public CombatTest {
protected:
    WeaponTest() {
        gun = SpawnWith<Weapon>("Prefabs/Gun");
        barrel = gun->transform().Find("Barrel");
        gun->SetBulletDamage(7);
    }
    engine::SceneObject& Box(Vector3 position, const char* layer) {
        engine::SceneObject* box = world.CreateObject("Box");
        box->SetLayer(engine::LayerMask::NameToLayer(layer));
        box->transform().SetPosition(position);
        box->AddComponent<engine::BoxCollider>();
        return *box;
    }

    Weapon* gun = nullptr;
    engine::Transform* barrel = nullptr;
};

TEST_F(WeaponTest, KickbackRestartsFromItsBeginningOnEveryShot) {
    const float rest = barrel->localPosition().z;
    gun->Shot();
    world.Step(1, 0.02);
    const float afterOneStep = barrel->localPosition().z;
    EXPECT_GT(afterOneStep, rest);
    // Strictly between rest and peak: at 0.02 s the barrel is still on its way, and the peak is
    // expected after two steps, at 0.04 s.
    EXPECT_LT(afterOneStep, rest + Weapon::kKickbackDistance);

    gun->Shot(); // 0.02 s after the first: back to the start, not on toward the peak
    EXPECT_FLOAT_EQ(barrel->localPosition().z, rest);
    world.Step(1, 0.02);
    EXPECT_FLOAT_EQ(barrel->localPosition().z, afterOneStep);
    world.Step(1, 0.02);
    EXPECT_NEAR(barrel->localPosition().z, rest + Weapon::kKickbackDistance, 1e-6f);
    // Five more steps, 0.1 s, are enough for the barrel to return to rest.
    world.Step(5, 0.02);
    EXPECT_FLOAT_EQ(barrel->localPosition().z, rest);

    // The same sequence serves a much later shot too.
    gun->Shot();
    world.Step(2, 0.02);
    EXPECT_NEAR(barrel->localPosition().z, rest + Weapon::kKickbackDistance, 1e-6f);
}

TEST_F(WeaponTest, UntargetedShotLeavesTheMuzzleAlongItsForwardWithTheWeaponsDamage) {
    gun->UpdateRotation(0, 90); // swung to face +x
    gun->Shot();
    std::vector<Bullet*> bullets;
    // Only root objects are searched, so the bullet has to be spawned without a parent to be
    // counted.
    for (const auto& root : world.engine().ActiveScene().rootObjects())
        if (Bullet* b = root->GetComponent<Bullet>()) bullets.push_back(b);
    ASSERT_EQ(bullets.size(), 1u);
    Bullet* bullet = bullets[0];
    EXPECT_EQ(bullet->Weapon(), gun);
    EXPECT_EQ(bullet->Damage(), 7);
    // The yaw of 90 degrees turns the muzzle's offset too: it lies 1.5 units along +x, not +z.
    EXPECT_TRUE(bullet->transform().position() == Vector3(1.5f, 0, 0));
    Step(11);
    // Eleven steps are run but the expected travel is ten steps at 20 units a second, so one step
    // passes without movement.
    EXPECT_NEAR(bullet->transform().position().x, 1.5f + 20 * 10 * kDt, 1e-3f);
    EXPECT_NEAR(bullet->transform().position().z, 0, 1e-4f);
}

TEST_F(WeaponTest, AimCaptureSeesOnlyEnemiesWithinRange) {
    struct Case {
        Vector3 position;
        const char* layer;
        bool captured;
    };
    // Each case changes one thing against the first: the layer, the distance (399 is seen, 420 is
    // not) or the side, with -50 lying behind the gun.
    for (const Case& c : {Case{{0, 0, 50}, "Enemy", true}, Case{{0, 0, 50}, "Default", false},
                          Case{{0, 0, 399}, "Enemy", true}, Case{{0, 0, 420}, "Enemy", false},
                          Case{{0, 0, -50}, "Enemy", false}}) {
        engine::SceneObject& box = Box(c.position, c.layer);
        world.Step(1, 0.02);
        world.Step(1, 0.02);
        EXPECT_EQ(gun->IsAimCapture(), c.captured) << c.layer << " at " << c.position;
        // Removed at once, or the "Enemy" box at 50 would still be in the ray for the "Default"
        // case that follows it.
        engine::DestroyImmediate(&box);
    }
}

TEST_F(WeaponTest, AimRayFollowsTheNewRotationOnTheNextPhysicsTick) {
    // 50 units along the forward of a gun tilted 30 degrees about X (down and ahead).
    const Vector3 tilted = engine::Quaternion::Euler(30, 0, 0) * Vector3::forward();
    // At roughly (0, -25, 43), well below the untilted ray, so the first check finds nothing.
    Box(tilted * 50, "Enemy");
    world.Step(2, 0.02);
    EXPECT_FALSE(gun->IsAimCapture());
    gun->UpdateRotation(30, 0);
    EXPECT_TRUE(gun->transform().forward() == tilted);
    // The transform has already turned; capture is read only after another physics step.
    world.Step(1, 0.02);
    EXPECT_TRUE(gun->IsAimCapture());
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test
