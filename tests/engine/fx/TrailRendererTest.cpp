/*
 * Checks how a TrailRenderer samples its object's world position each frame and drops points by
 * age or when its ring is full. MoveTo sets a position and steps one frame of 0.1 seconds, so each
 * call offers the trail one point of known age. Index 0 is the oldest point.
 */
#include "engine/fx/TrailRenderer.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double dt = 0.1;

class TrailRendererTest : public ::testing::Test {
protected:
    testing::World world;
    SceneObject* bullet = world.CreateObject("Bullet");
    // Initialized last because members are set up in the order of declaration and AddTrail uses
    // bullet, which in turn needs world.
    TrailRenderer& trail = AddTrail();

    TrailRenderer& AddTrail() {
        bullet->SetActive(false);
        auto& t = bullet->AddComponent<TrailRenderer>();
        // Lies between two frames on purpose: a point 0.3 seconds old stays and one 0.4 old goes,
        // with no tie for rounding to decide.
        t.time = 0.35f;
        t.capacity = 4;
        bullet->SetActive(true);
        return t;
    }

    void MoveTo(float x) {
        bullet->transform().SetPosition(Vector3(x, 0, 0));
        world.Step(1, dt);
    }
};

TEST_F(TrailRendererTest, RecordsWorldPositionsAndForgetsOldOnes) {
    MoveTo(0);
    MoveTo(0.05f); // nearer than minVertexDistance: not recorded
    MoveTo(1);
    ASSERT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(trail.GetPosition(1), Vector3(1, 0, 0));
    MoveTo(2);
    MoveTo(3); // the point at 0 is 0.4 s old now
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), Vector3(1, 0, 0));
    // The points at 1 and 3 were recorded two frames apart, at 0.1 seconds each.
    EXPECT_NEAR(trail.GetPositionTime(2) - trail.GetPositionTime(0), 0.2, 1e-9);
}

TEST_F(TrailRendererTest, FullRingDropsTheOldestPoint) {
    // Long enough that no point expires, so only the capacity of 4 can remove any: of 0 to 5, the
    // first two go.
    trail.time = 100;
    for (int i = 0; i < 6; ++i)
        MoveTo(static_cast<float>(i));
    ASSERT_EQ(trail.positionCount(), 4);
    EXPECT_EQ(trail.GetPosition(0), Vector3(2, 0, 0));
    EXPECT_EQ(trail.GetPosition(3), Vector3(5, 0, 0));
}

TEST_F(TrailRendererTest, ClearForgetsEveryPoint) {
    MoveTo(0);
    MoveTo(1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    MoveTo(50);
    // A single point means the jump to 50 is not joined to the positions before Clear.
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.GetPosition(0), Vector3(50, 0, 0));
}

TEST_F(TrailRendererTest, ABadCapacityIsReportedAndClamped) {
    SceneObject* o = world.CreateObject("Smoke");
    o->SetActive(false);
    auto& t = o->AddComponent<TrailRenderer>();
    t.capacity = -3;
    o->SetActive(true);
    // The field itself is corrected on activation, to two points, the fewest that can form a line,
    // and the error names the object.
    EXPECT_EQ(t.capacity, 2);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Smoke"));
}

} // namespace
} // namespace engine
