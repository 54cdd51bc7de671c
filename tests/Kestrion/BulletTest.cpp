/*
 * Checks bullets from the launch arithmetic to their return to the object pool. The first tests
 * call the static arc functions alone. The others spawn a bullet from a template, start it with
 * StartMove and step the world frame by frame, reading position, direction and pool state.
 * StartMove takes either a target, for the arc and homing flights, or a direction, for the
 * straight one. The expected numbers depend on the frame length and on the first frame not moving
 * the bullet.
 */
#include "Kestrion/Bullet.h"
#include "CombatTestSupport.h"
#include "Kestrion/Weapon.h"
#include "engine/data/ObjectPool.h"
#include "engine/fx/TrailRenderer.h"

namespace Orvanta::Kestrion::combat_test {
namespace {

using engine::ObjectPool;
using engine::Quaternion;
using engine::Vector3;

TEST(BulletArcTest, LaunchValuesFollowTheSineFormula) {
    struct Case {
        float distance, angle, gravity, vx, vy, duration;
    };
    // The values fit speed² = distance × gravity ÷ sin(angle). For 20, 30° and 20 that is 400 ÷
    // 0.5 = 800, a speed of 28.284, so vx = 24.495, vy = 14.142 and the duration is 20 ÷ 24.495 =
    // 0.8165 s.
    for (const Case& c :
         {Case{20, 45, 20, 16.818f, 16.818f, 1.189f}, Case{20, 30, 20, 24.495f, 14.142f, 0.8165f},
          Case{10, 60, 10, 5.373f, 9.306f, 1.861f}}) {
        const Bullet::Arc arc = Bullet::FiringAngleArc(c.distance, c.angle, c.gravity);
        EXPECT_NEAR(arc.vx, c.vx, 1e-3f) << c.angle;
        EXPECT_NEAR(arc.vy, c.vy, 1e-3f) << c.angle;
        EXPECT_NEAR(arc.duration, c.duration, 1e-3f) << c.angle;
    }
    // A bullet already at its target has nothing to fly (0 ÷ 0 must not make an endless flight).
    EXPECT_EQ(Bullet::FiringAngleArc(0, 45, 20).duration, 0);
}

// A zero sine would be divided by in the launch speed, and a zero cosine leaves no forward speed,
// so the flight would never end. Negative angles and those past a full turn are covered too.
TEST(BulletArcTest, AnglesWithAZeroSineOrCosineHaveNoArc) {
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 360.0f, 450.0f})
        EXPECT_FALSE(Bullet::IsFlyableFiringAngle(angle)) << angle;
    for (float angle : {45.0f, 1.0f, 89.0f, 30.0f, 135.0f})
        EXPECT_TRUE(Bullet::IsFlyableFiringAngle(angle)) << angle;
}

class BulletTest : public CombatTest {
protected:
    BulletTest() {
        gun = SpawnWith<Weapon>("Prefabs/Gun");
        Step();
    }
    Bullet* Fire(const char* prefab, Vector3 position, Quaternion rotation = Quaternion::identity()) {
        return ObjectPool::Spawn(engine::Resources::Load<Bullet>(prefab), position, rotation);
    }
    // The pointer can still be used after the bullet is despawned, because the pool keeps the
    // object for reuse.
    bool Pooled(const Bullet* bullet) const { return !ObjectPool::IsSpawned(&bullet->sceneObject()); }

    Weapon* gun = nullptr;
};

TEST_F(BulletTest, FiringAngleFlightRisesAndEndsAfterItsDuration) {
    engine::Transform& target = Target({0, 0, 20});
    Bullet* bullet = Fire("Prefabs/ArcBullet", {0, 0, 0});
    ASSERT_NE(bullet, nullptr);
    bullet->StartMove(*gun, target);
    // T ≈ 1.189 s is 71.3 frames of 1/60 s: it ends on frame 72, give or take the first frame.
    Step(35);
    EXPECT_GT(bullet->transform().position().y, 3.0f);
    EXPECT_GT(bullet->transform().position().z, 5.0f);
    EXPECT_NEAR(
        Vector3::Angle(bullet->transform().forward(), target.position() - bullet->transform().position()), 0,
        0.1f);
    // Now 70 frames in, just short of the 71.3; the three after that pass the end.
    Step(35);
    EXPECT_FALSE(Pooled(bullet));
    Step(3);
    EXPECT_TRUE(Pooled(bullet));
}

TEST_F(BulletTest, TemplatesWithAFlatFiringAngleAreRefusedAtLoad) {
    engine::DataErrors errors;
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/FlatArcBullet", &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    const std::string message = errors[0].ToString();
    EXPECT_NE(message.find("Prefabs/FlatArcBullet.json: objects[0].children[0]"), std::string::npos)
        << message;
    EXPECT_NE(message.find("'FlatArcBullet'"), std::string::npos) << message;
    EXPECT_NE(message.find("firingAngle 90"), std::string::npos) << message;
    // The same kind of template with a usable angle still loads, so it is the angle that was
    // refused.
    EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/ArcBullet"), nullptr);
}

TEST_F(BulletTest, AFlatFiringAngleMetAtRunTimeFliesHomingWithAWarning) {
    engine::Transform& target = Target({0, 0, 20});
    Bullet* bullet = Fire("Prefabs/ArcBullet", {0, 0, 0});
    // Changes the spawned copy after its template passed the load check, which is how a flat angle
    // can reach StartMove.
    Author(*bullet, R"({"firingAngle": 90})");
    bullet->StartMove(*gun, target);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "flies the homing flight instead"));
    // Homing: no rise, straight at the target at 20 units per second.
    Step(31);
    // Of the 31 frames 30 move the bullet: half a second at 20 units per second is 10 units.
    EXPECT_NEAR(bullet->transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(bullet->transform().position().z, 10, 0.5f);
}

TEST_F(BulletTest, HomingBulletBendsTowardAMovingTargetButKeepsItsOrientation) {
    engine::Transform& target = Target({0, 0, 30});
    Bullet* bullet = Fire("Prefabs/Bullet", {0, 0, 0});
    bullet->StartMove(*gun, target);
    Step(); // the flight turns at the end of this frame
    const Quaternion launched = bullet->transform().rotation();
    EXPECT_NEAR(Vector3::Angle(bullet->transform().forward(), Vector3::forward()), 0, 0.01f);
    for (int i = 0; i < 30; ++i) {
        // The target slides sideways at 10 units per second, 5 units in all, and the bullet's path
        // must follow.
        target.SetPosition(target.position() + Vector3(10 * kDt, 0, 0));
        Step();
    }
    EXPECT_GT(bullet->transform().position().x, 0.5f);
    // Compared exactly: homing changes the position and leaves the rotation set at launch alone.
    EXPECT_TRUE(bullet->transform().rotation() == launched);
}

TEST_F(BulletTest, StraightBulletReturnsToThePoolAfterItsLifetime) {
    Bullet* bullet = Fire("Prefabs/Bullet", {0, 0, 0});
    bullet->StartMove(*gun, Vector3(1, 0, 0));
    // The first frame only detaches it; each of the next 150 frames of 0.1 s adds to its 15 s.
    world.Step(149, 0.1);
    // 149 frames make 14.8 s of flight, just under the lifetime; three more make 15.1 s.
    EXPECT_FALSE(Pooled(bullet));
    EXPECT_GT(bullet->transform().position().x, 280.0f);
    EXPECT_NEAR(Vector3::Angle(bullet->transform().forward(), Vector3::right()), 0, 0.01f);
    world.Step(3, 0.1);
    EXPECT_TRUE(Pooled(bullet));
}

TEST_F(BulletTest, APooledBulletIsReusedAndStartsWithoutItsOldTrail) {
    Bullet* bullet = Fire("Prefabs/Bullet", {0, 0, 0});
    bullet->StartMove(*gun, Vector3::forward());
    Step(20);
    auto* trail = bullet->GetComponent<engine::TrailRenderer>();
    ASSERT_GT(trail->positionCount(), 2);
    bullet->Kill();
    EXPECT_TRUE(Pooled(bullet));
    EXPECT_FALSE(bullet->IsFlying());

    Bullet* again = Fire("Prefabs/Bullet", {5, 0, 0});
    EXPECT_EQ(again, bullet);
    // Empty before StartMove is called, or the trail would join the old flight to the new position
    // at x = 5.
    EXPECT_EQ(trail->positionCount(), 0);
    again->StartMove(*gun, Vector3::forward());
    Step(2);
    EXPECT_TRUE(again->IsFlying());
    EXPECT_NEAR(again->transform().position().x, 5, 1e-4f);
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test
