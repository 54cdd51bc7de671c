/*
 * Checks how a kinematic body that has come to rest reacts when something about it changes. The
 * parameterized test lets a body settle out of reach of a trigger, makes one change that brings a
 * collider to it, and counts the contacts heard. The second test moves a resting body once and
 * reads its velocity in the steps that follow.
 */
#include "engine/physics/DynamicsWorld.h"
#include "ContactCount.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

// Seconds per physics step, passed to the world so that the expected velocity can be worked out.
constexpr double step = 0.02;

using physicstest::ContactCount;

// How a kinematic body that has rested for a while comes to reach a trigger beside it.
enum class Change { MoveBody, MoveChildCollider, AddChildCollider, GrowCollider };

// Each Change value runs with a new fixture, and so with a new world.
class RestingKinematicBodyTest : public ::testing::TestWithParam<Change> {
protected:
    testing::World world;
};

// Its kept bounds must give way to the new ones in the step that sees the change.
TEST_P(RestingKinematicBodyTest, ReachesATriggerOnceItChanges) {
    SceneObject* trigger = world.CreateObject("Trigger");
    trigger->transform().SetPosition(Vector3(3, 0, 0));
    trigger->AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& count = trigger->AddComponent<ContactCount>();

    SceneObject* body = world.CreateObject("Body");
    body->AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& box = body->AddComponent<BoxCollider>();
    SceneObject* child = world.CreateObject("Child", body);
    // Puts the child off to the side, so that neither of the body's colliders reaches the trigger
    // at x = 3 yet.
    child->transform().SetLocalPosition(Vector3(0, 0, -3));
    child->AddComponent<BoxCollider>();
    // Gives the body time to come to rest. The zero count afterwards proves that a later contact
    // comes from the change alone.
    world.Step(5, step);
    ASSERT_EQ(count.heard, 0);

    switch (GetParam()) {
    case Change::MoveBody:
        body->transform().SetPosition(Vector3(2.5f, 0, 0));
        break;
    case Change::MoveChildCollider:
        child->transform().SetLocalPosition(Vector3(2.5f, 0, 0));
        break;
    case Change::AddChildCollider: {
        // The arm has no Rigidbody of its own; its collider joins the resting body above it.
        SceneObject* arm = world.CreateObject("Arm", body);
        arm->transform().SetLocalPosition(Vector3(2.5f, 0, 0));
        arm->AddComponent<BoxCollider>();
        break;
    }
    case Change::GrowCollider:
        // Nothing moves here: the box's half width merely grows to 2.5.
        box.SetSize(Vector3(5, 1, 1));
        break;
    }
    world.Step(2, step);
    // Two steps but one contact: the trigger hears the start of an overlap, not each step it
    // lasts.
    EXPECT_EQ(count.heard, 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, RestingKinematicBodyTest,
                         ::testing::Values(Change::MoveBody, Change::MoveChildCollider,
                                           Change::AddChildCollider, Change::GrowCollider));

// A kinematic body's velocity is what its moves make of it, step by step.
TEST(RestingKinematicBody, HasTheVelocityOfItsLastMoveAndNoneAtRest) {
    testing::World world;
    SceneObject* o = world.CreateObject("Body");
    auto& body = o->AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    o->AddComponent<BoxCollider>();
    world.Step(3, step);
    o->transform().SetPosition(Vector3(1, 0, 0));
    world.Step(1, step);
    // One unit in a step of 0.02 seconds is 1 / 0.02 = 50 units per second.
    EXPECT_NEAR(body.velocity().x, 50, 1e-3);
    for (int i = 0; i < 3; ++i) {
        world.Step(1, step);
        // The velocity must fall to exactly zero in the first step without a move, not fade out.
        EXPECT_EQ(body.velocity(), Vector3(0, 0, 0)) << "step " << i;
    }
}

} // namespace
} // namespace engine
