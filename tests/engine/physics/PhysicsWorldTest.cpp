/*
 * Drives the physics world frame by frame and checks who hears a trigger contact, in what order,
 * and how bodies move. Contact listeners append to one shared list, so the order of reports across
 * objects can be compared as text. A contact is reported on entry, and again only after the pair
 * has separated or one side has left the world and come back. The later tests use no listeners and
 * compare positions and velocities with values worked out by hand.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double step = 0.02; // one frame of this length runs exactly one physics step

// Appends "self<other" for every trigger contact it hears.
struct ContactLog : Component {
    // Not owned. It has to be set before the first contact, since the handler writes through it
    // unchecked.
    std::vector<std::string>* lines = nullptr;
    // Makes the handler switch the other object off while contacts are still being reported.
    bool deactivateOther = false;

protected:
    void OnTriggerContact(Collider& other) override {
        lines->push_back(sceneObject().name() + "<" + other.sceneObject().name());
        // Done after the line is written, so the contact that caused the switch-off is still in
        // the list.
        if (deactivateOther) other.sceneObject().SetActive(false);
    }
};

// Static stands for an object without a Rigidbody; the other two have one, kinematic or not.
enum class Kind { Static, Kinematic, Dynamic };

// One participant in a contact: how it moves and whether its box is a trigger.
struct Side {
    Kind kind;
    bool trigger;
};

// Builds boxes that log to `lines` and moves them along X. Two unit boxes overlap while their
// centres are less than 1 apart, which explains the positions used in the tests.
class TriggerTest : public ::testing::Test {
protected:
    testing::World world;
    std::vector<std::string> lines;

    // A unit box at `position` on an object of its own, with a ContactLog.
    SceneObject* Make(const std::string& name, Side side, Vector3 position) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        // Leaving the Rigidbody out is what makes an object static.
        if (side.kind != Kind::Static) {
            auto& body = o->AddComponent<Rigidbody>();
            body.SetIsKinematic(side.kind == Kind::Kinematic);
            // With gravity on, a dynamic box would fall away from the X axis between moves.
            body.SetUseGravity(false);
        }
        o->AddComponent<BoxCollider>().SetIsTrigger(side.trigger);
        // The logs share one list, so its order is the order of delivery.
        o->AddComponent<ContactLog>().lines = &lines;
        return o;
    }

    // Moves `mover` to x and runs the step that sees it there. A dynamic body gets there through
    // its velocity in one step; contacts are found on the poses a step starts from, so the next step
    // sees it.
    void MoveTo(SceneObject* mover, float x) {
        if (auto* body = mover->GetComponent<Rigidbody>(); body && !body->isKinematic()) {
            float dx = x - mover->transform().position().x;
            // Going from −3 to −2, for example, takes a velocity of 1 / 0.02 = 50 for one step.
            body->SetVelocity(Vector3(dx / static_cast<float>(step), 0, 0));
            world.Step(1, step);
            // Stops the body where it is; otherwise the step below would carry it on by another
            // dx.
            body->SetVelocity(Vector3::zero());
        } else {
            // A mover that is not dynamic is placed directly, with y and z set to 0, and needs
            // just the one step below.
            mover->transform().SetPosition(Vector3(x, 0, 0));
        }
        world.Step(1, step);
    }
};

// `reported` tells whether the two sides should hear each other. The case names put the mover
// first, the reverse of the field order.
struct PairCase {
    const char* name;
    Side still;
    Side mover;
    bool reported;
};

// Adds a PairCase parameter to the box helpers, while TriggerTest itself stays usable for the
// plain tests below.
class TriggerPairTest : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

// The mover sweeps through the still object, leaves it, and comes back: a reported pair is heard
// once on each side per entry, the still (older) object first.
TEST_P(TriggerPairTest, ReportsEachEntryOnceOnBothSides) {
    const PairCase& c = GetParam();
    Make("Still", c.still, Vector3::zero());
    SceneObject* mover = Make("Mover", c.mover, Vector3(-3, 0, 0));
    // The boxes start 3 apart, so no contact exists before the sweep.
    world.Step(1, step);
    std::vector<std::string> expected;
    // The mover enters at −0.5, stays inside at 0 and 0.5, is clear at 3, enters again at 0.2 and
    // is still inside at 0.1. A reported pair therefore ends with four lines.
    for (float x : {-2.0f, -0.5f, 0.0f, 0.5f, 3.0f, 0.2f, 0.1f}) {
        MoveTo(mover, x);
        // Exact comparison works because x holds the very literals from the list above.
        if (c.reported && (x == -0.5f || x == 0.2f)) {
            expected.push_back("Still<Mover");
            expected.push_back("Mover<Still");
        }
        // Compared after each move, so a report that comes late or twice fails at the x where it
        // happened.
        EXPECT_EQ(lines, expected) << "after moving to x = " << x;
    }
}

// Each row gives the still side, then the mover. A pair is reported when at least one side is a
// trigger and at least one has a Rigidbody. Two static boxes stay silent even if both are
// triggers, and two solid boxes stay silent even if both have bodies.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(
        PairCase{"KinematicTriggerIntoStaticSolid", {Kind::Static, false}, {Kind::Kinematic, true}, true},
        PairCase{"KinematicSolidIntoStaticTrigger", {Kind::Static, true}, {Kind::Kinematic, false}, true},
        PairCase{"DynamicSolidIntoStaticTrigger", {Kind::Static, true}, {Kind::Dynamic, false}, true},
        PairCase{"DynamicTriggerIntoStaticSolid", {Kind::Static, false}, {Kind::Dynamic, true}, true},
        PairCase{
            "KinematicTriggerIntoKinematicTrigger", {Kind::Kinematic, true}, {Kind::Kinematic, true}, true},
        PairCase{
            "KinematicSolidIntoKinematicTrigger", {Kind::Kinematic, true}, {Kind::Kinematic, false}, true},
        PairCase{"StaticTriggerIntoStaticSolid", {Kind::Static, false}, {Kind::Static, true}, false},
        PairCase{"StaticTriggerIntoStaticTrigger", {Kind::Static, true}, {Kind::Static, true}, false},
        PairCase{
            "KinematicSolidIntoKinematicSolid", {Kind::Kinematic, false}, {Kind::Kinematic, false}, false},
        PairCase{"KinematicSolidIntoStaticSolid", {Kind::Static, false}, {Kind::Kinematic, false}, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST_F(TriggerTest, TriggerOnChildReportsToChildAndBodyObjects) {
    Make("Wall", {Kind::Static, false}, Vector3::zero());
    SceneObject* craft = world.CreateObject("Craft");
    craft->transform().SetPosition(Vector3(-3, 0, 0));
    // The body sits on the parent, which has no collider; the trigger is on the child.
    craft->AddComponent<Rigidbody>().SetIsKinematic(true);
    craft->AddComponent<ContactLog>().lines = &lines;
    SceneObject* nose = world.CreateObject("Nose", craft);
    auto& sphere = nose->AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    nose->AddComponent<ContactLog>().lines = &lines;
    world.Step(1, step);
    EXPECT_EQ(sphere.attachedRigidbody(), craft->GetComponent<Rigidbody>());

    // Puts the sphere's centre on the wall's left face at x = −0.5, so the two overlap.
    craft->transform().SetPosition(Vector3(-0.5f, 0, 0));
    world.Step(1, step);
    // The wall hears one contact, naming the object that holds the collider. On the other side the
    // collider's object hears it first, then the object that holds the body.
    EXPECT_EQ(lines, (std::vector<std::string>{"Wall<Nose", "Nose<Wall", "Craft<Wall"}));
}

TEST_F(TriggerTest, ContactStopsOnceAHandlerTakesTheOtherColliderAway) {
    // Two volumes overlapped by the same bullet in one step: the first one to hear it switches the
    // bullet off, so neither the bullet nor the second volume hears anything more.
    SceneObject* enemy = Make("Enemy", {Kind::Static, true}, Vector3::zero());
    Make("Ground", {Kind::Static, true}, Vector3(0.5f, 0, 0));
    enemy->GetComponent<ContactLog>()->deactivateOther = true;
    SceneObject* bullet = Make("Bullet", {Kind::Kinematic, true}, Vector3(-3, 0, 0));
    world.Step(1, step);
    MoveTo(bullet, 0.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Enemy<Bullet"}));
    EXPECT_FALSE(bullet->activeSelf());

    // Reused from a pool: back on, in the same place, it enters both again.
    lines.clear();
    enemy->GetComponent<ContactLog>()->deactivateOther = false;
    // Switching the bullet off ended its contacts, so it counts as entering anew without having
    // moved.
    bullet->SetActive(true);
    world.Step(1, step);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Enemy<Bullet", "Bullet<Enemy", "Ground<Bullet", "Bullet<Ground"}));
}

TEST_F(TriggerTest, DisabledComponentsHearNothing) {
    Make("Wall", {Kind::Static, false}, Vector3::zero());
    SceneObject* bullet = Make("Bullet", {Kind::Kinematic, true}, Vector3(-3, 0, 0));
    // Disables the listener but not the box, so the contact still happens and the wall still hears
    // it.
    bullet->GetComponent<ContactLog>()->SetEnabled(false);
    world.Step(1, step);
    MoveTo(bullet, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"Wall<Bullet"}));
}

TEST_F(TriggerTest, InactiveObjectLeavesTheWorldAndComesBack) {
    SceneObject* wall = Make("Wall", {Kind::Static, false}, Vector3::zero());
    SceneObject* bullet = Make("Bullet", {Kind::Kinematic, true}, Vector3(0.2f, 0, 0));
    PhysicsWorld& physics = PhysicsWorld::Get();
    world.Step(1, step);
    // The wall counts as a collider but not as a body, since it has no Rigidbody.
    EXPECT_EQ(physics.colliderCount(), 2);
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_EQ(lines.size(), 2u);

    // One side leaves through its object, the other through its collider component. The counts and
    // the raycast must show this at once, before a step runs.
    bullet->SetActive(false);
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(physics.colliderCount(), 0);
    EXPECT_EQ(physics.bodyCount(), 0);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3::forward()));
    // Leaving adds no line, and colliders out of the world make no contacts, so the list stays at
    // two.
    world.Step(3, step);
    EXPECT_EQ(lines.size(), 2u);

    bullet->SetActive(true);
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(physics.colliderCount(), 2);
    EXPECT_EQ(physics.bodyCount(), 1);
    world.Step(1, step);
    // Coming back while overlapping is a new entry and adds one line per side.
    EXPECT_EQ(lines.size(), 4u);

    Destroy(bullet);
    world.Step(1, step);
    EXPECT_EQ(physics.colliderCount(), 1);
    EXPECT_EQ(physics.bodyCount(), 0);
}

TEST_F(TriggerTest, DestroyedRigidbodyLeavesItsCollidersStatic) {
    SceneObject* crate = world.CreateObject("Crate");
    auto& body = crate->AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& box = crate->AddComponent<BoxCollider>();
    world.Step(1, step);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    // The box has to let go of the body immediately, so that it does not keep a pointer to a
    // destroyed component.
    Destroy(&body);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    world.Step(2, step);
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
    // Static now, so a kinematic trigger entering it is reported to the crate.
    Make("Probe", {Kind::Kinematic, true}, Vector3::zero());
    world.Step(1, step);
    // The crate carries no ContactLog, so the probe's line is the only one to expect.
    EXPECT_EQ(lines, (std::vector<std::string>{"Probe<Crate"}));
}

TEST_F(TriggerTest, ColliderReparentedUnderABodyMovesWithIt) {
    SceneObject* craft = world.CreateObject("Craft");
    auto& body = craft->AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    SceneObject* shield = world.CreateObject("Shield");
    auto& box = shield->AddComponent<BoxCollider>();
    // Lets the box take its place as a static collider first, so that reparenting has to hand it
    // over to the craft's body.
    world.Step(1, step);
    shield->SetParent(craft);
    world.Step(1, step);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    craft->transform().SetPosition(Vector3(10, 0, 0));
    world.Step(1, step);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, -5), Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider, &box);
    // Nothing may remain where the box stood before the craft moved.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3::forward()));
}

TEST(PhysicsWorldTest, DynamicBodyFallsAndDrivesItsTransform) {
    testing::World world;
    SceneObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition(Vector3(0, 10, 0));
    auto& body = ball->AddComponent<Rigidbody>();
    body.SetAngularDrag(0);
    ball->AddComponent<SphereCollider>();
    // The fall is 9.81 · 0.0004 · 1275 ≈ 5.003, whereas the continuous formula gives 4.905, so the
    // tolerance of 0.001 can tell the two apart.
    world.Step(50, step); // one second
    // Symplectic Euler: y = 10 − g·dt²·n(n+1)/2.
    EXPECT_NEAR(ball->transform().position().y, 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);

    // Moving the transform by hand teleports the body, which keeps its velocity.
    ball->transform().SetPosition(Vector3(5, 100, 0));
    // The speed grows from 9.81 to 10.0062 before the position is updated, so this step lowers the
    // ball by about 0.2001.
    world.Step(1, step);
    EXPECT_NEAR(ball->transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, 100 - (9.81f + 9.81f * 0.02f) * 0.02f, 1e-3f);
}

TEST(PhysicsWorldTest, GravityCanChangeAndResetsWithTheEngine) {
    {
        // The inner scope ends this world before the next one is made.
        testing::World world;
        SceneObject* ball = world.CreateObject("Ball");
        auto& body = ball->AddComponent<Rigidbody>();
        world.Step(1, step);
        // One step at default gravity has already given −0.1962 along Y. Ten steps at −2 add −0.4
        // along Z and leave Y as it was.
        Physics::SetGravity(Vector3(0, 0, -2));
        world.Step(10, step);
        EXPECT_NEAR(body.velocity().z, -0.4f, 1e-4f);
        EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-4f);
    }
    // A new world starts from the default gravity, so a change made in one test does not reach the
    // next.
    testing::World fresh;
    EXPECT_EQ(Physics::gravity(), PhysicsWorld::defaultGravity);
}

TEST(PhysicsWorldTest, DynamicBodyComesToRestOnAStaticFloor) {
    testing::World world;
    SceneObject* floor = world.CreateObject("Floor");
    floor->AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
    SceneObject* crate = world.CreateObject("Crate");
    crate->transform().SetPosition(Vector3(0, 3, 0));
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    // Three seconds are ample for a drop of 2. The floor's top is at 0.5 and the crate's
    // half-height is 0.5, so its centre rests near 1.
    world.Step(150, step);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);
}

TEST(PhysicsWorldTest, KinematicBodyPushesADynamicOne) {
    testing::World world;
    SceneObject* paddle = world.CreateObject("Paddle");
    paddle->AddComponent<Rigidbody>().SetIsKinematic(true);
    paddle->AddComponent<BoxCollider>();
    SceneObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition(Vector3(1.2f, 0, 0));
    ball->AddComponent<Rigidbody>().SetUseGravity(false);
    ball->AddComponent<SphereCollider>();
    // Steps of 0.05 instead of one jump let the paddle push: its front face goes from 0.5 to 1.5
    // and runs into the ball on the way.
    for (int i = 1; i <= 20; ++i) {
        paddle->transform().SetPosition(Vector3(0.05f * static_cast<float>(i), 0, 0));
        world.Step(1, step);
    }
    // Gravity is off, so an unpushed ball would still be at 1.2.
    EXPECT_GT(ball->transform().position().x, 1.4f);
}

} // namespace
} // namespace engine
