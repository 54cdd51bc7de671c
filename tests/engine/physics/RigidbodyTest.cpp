/*
 * Steps a physics world in fixed ticks and compares velocities, positions and log lines with
 * values worked out by hand. Most tests take a body from MakeBall, change it, step the world and
 * read the body back, so a force shows up in the numbers after the next step. The force modes
 * share one parameterised test, fed by a table of expected velocities. The remaining tests cover
 * local axes, drag, switching between kinematic and dynamic, deactivation and refused input.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

// The expected values below write 0.02 out themselves, so a change here needs a change in each of
// them.
constexpr double step = 0.02;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A free ball of mass 2 and radius 0.5 (inertia 0.4·m·r² = 0.2), no gravity, no drag.
Rigidbody& MakeBall(testing::World& world) {
    SceneObject* ball = world.CreateObject("Ball");
    auto& body = ball->AddComponent<Rigidbody>();
    // Mass and collider radius together fix the inertia of 0.2 that the torque cases divide by, so
    // a change to either one shifts their expected values.
    body.SetMass(2);
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    ball->AddComponent<SphereCollider>();
    return body;
}

struct ModeCase {
    const char* name;
    ForceMode mode;
    float linear;  // velocity after one step from AddForce((10, 0, 0))
    float angular; // angular velocity after one step from AddTorque((0, 1, 0))
};

class ForceModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModeTest, ChangesVelocityOverOneStep) {
    const ModeCase& c = GetParam();
    testing::World world;
    Rigidbody& body = MakeBall(world);
    // The force is added to a body the world has already stepped once, so the velocity read later
    // comes from a single step.
    world.Step(1, step);
    body.AddForce(Vector3(10, 0, 0), c.mode);
    body.AddTorque(Vector3(0, 1, 0), c.mode);
    world.Step(1, step);
    ExpectNear(body.velocity(), Vector3(c.linear, 0, 0));
    ExpectNear(body.angularVelocity(), Vector3(0, c.angular, 0));
    // Applied once: the next step keeps the velocities.
    world.Step(1, step);
    ExpectNear(body.velocity(), Vector3(c.linear, 0, 0));
    ExpectNear(body.angularVelocity(), Vector3(0, c.angular, 0));
}

// Force scales by time and divides by mass or inertia: 10·0.02/2 = 0.1 and 1·0.02/0.2 = 0.1.
// Acceleration leaves out the mass (0.2 and 0.02), Impulse leaves out the time (5 and 5), and
// VelocityChange leaves out both (10 and 1).
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ModeCase{"Force", ForceMode::Force, 10 * 0.02f / 2, 1 * 0.02f / 0.2f},
                      ModeCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f, 0.02f},
                      ModeCase{"Impulse", ForceMode::Impulse, 10.0f / 2, 1 / 0.2f},
                      ModeCase{"VelocityChange", ForceMode::VelocityChange, 10, 1}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST(RigidbodyTest, RelativeTorqueUsesTheBodysAxes) {
    testing::World world;
    Rigidbody& body = MakeBall(world);
    body.transform().SetRotation(Quaternion::Euler(0, 90, 0)); // local right is world back
    world.Step(1, step);
    body.AddRelativeTorque(Vector3(1, 0, 0), ForceMode::VelocityChange);
    world.Step(1, step);
    // A torque taken in world axes would give (1, 0, 0) here instead.
    ExpectNear(body.angularVelocity(), Vector3(0, 0, -1));
}

TEST(RigidbodyTest, ForcesOnKinematicBodiesAreIgnored) {
    testing::World world;
    Rigidbody& body = MakeBall(world);
    body.SetIsKinematic(true);
    world.Step(1, step);
    body.AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
    body.SetVelocity(Vector3(1, 0, 0));
    world.Step(5, step);
    // Had either call taken effect, five steps would have moved the body by 0.1 along x or by 10
    // along y.
    ExpectNear(body.transform().position(), Vector3::zero());
}

TEST(RigidbodyTest, DragSlowsLikeOneOverOnePlusDtTimesDrag) {
    testing::World world;
    Rigidbody& body = MakeBall(world);
    body.SetDrag(5);
    body.SetVelocity(Vector3(10, 0, 0));
    world.Step(1, step);
    // The expected speed is 10 / 1.1 = 9.091. The simpler factor 1 - dt·drag would give 9.0, which
    // is outside the tolerance.
    EXPECT_NEAR(body.velocity().x, 10 / (1 + 0.02f * 5), 1e-3f);
}

TEST(RigidbodyTest, KinematicToDynamicStartsAtRestAndFalls) {
    testing::World world;
    SceneObject* enemy = world.CreateObject("Enemy");
    enemy->transform().SetPosition(Vector3(0, 10, 0));
    auto& body = enemy->AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    enemy->AddComponent<BoxCollider>();
    // Flown along by its transform, faster and faster: the body follows and does not fall.
    for (int i = 1; i <= 10; ++i) {
        // The last hop runs from x = 8.1 to x = 10 in one step, about 95 units per second, so any
        // speed carried over into the dynamic body would be plain to see.
        enemy->transform().SetPosition(Vector3(0.1f * static_cast<float>(i * i), 10, 0));
        world.Step(1, step);
    }
    ExpectNear(enemy->transform().position(), Vector3(10, 10, 0));

    body.SetIsKinematic(false);
    EXPECT_FALSE(body.isKinematic());
    ExpectNear(body.velocity(), Vector3::zero());
    world.Step(50, step);
    Vector3 p = enemy->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-3f);
    // Velocity is updated before position, so n steps fall g·dt²·n(n+1)/2: 9.81·0.0004·1275 =
    // 5.003. The continuous formula gives 4.905 and would fail.
    EXPECT_NEAR(p.y, 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);

    // And back: it stops, and follows its transform again.
    body.SetIsKinematic(true);
    world.Step(1, step);
    enemy->transform().SetPosition(Vector3(0, 20, 0));
    world.Step(5, step);
    ExpectNear(enemy->transform().position(), Vector3(0, 20, 0));
}

TEST(RigidbodyTest, KeepsItsVelocityWhileOutOfTheWorld) {
    testing::World world;
    Rigidbody& body = MakeBall(world);
    body.SetVelocity(Vector3(3, 0, 0));
    world.Step(1, step);
    body.sceneObject().SetActive(false);
    // Deactivating removes the body at once, without waiting for a step.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0);
    ExpectNear(body.velocity(), Vector3(3, 0, 0));
    world.Step(10, step);
    // One active step at speed 3 gives 0.06, and the ten inactive steps add nothing.
    ExpectNear(body.transform().position(), Vector3(0.06f, 0, 0));
    body.sceneObject().SetActive(true);
    world.Step(1, step);
    ExpectNear(body.transform().position(), Vector3(0.12f, 0, 0));
}

TEST(RigidbodyTest, RefusesANonPositiveMass) {
    testing::World world;
    Rigidbody& body = MakeBall(world);
    body.SetMass(0);
    body.SetMass(-1);
    // Both calls leave the 2 set by MakeBall in place.
    EXPECT_EQ(body.mass(), 2);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "mass"));
}

} // namespace
} // namespace engine
