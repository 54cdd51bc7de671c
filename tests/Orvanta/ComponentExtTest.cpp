/*
 * Exercises copying between components through the fields they describe, and a camera that turns
 * toward a target. The small component classes differ in inheritance and in field names, so the
 * tests can separate what a class declares itself from what it inherits, and equal classes from
 * merely similar ones. The classes are registered before each copy test creates components.
 */
#include "Orvanta/ComponentExt.h"
#include "Orvanta/CameraLookAt.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <string>

using ORSDK::Extensions::ComponentExt;

namespace {

class Tank : public engine::Component {
public:
    int health = 10;
    std::string callSign = "none";
    float speed() const { return speedValue; }
    void SetSpeed(float value) { speedValue = value; }
    // The speed is private, so it is described as a property and reached through its getter and
    // setter; the two public members are bound directly.
    void Describe(engine::Fields& f) override {
        f("health", health);
        f("callSign", callSign);
        f.Property("speed", &Tank::speed, &Tank::SetSpeed);
    }

private:
    float speedValue = 1;
};

class HeavyTank : public Tank {
public:
    int armour = 1;
    engine::Ref<engine::SceneObject> escort;
    // The base fields are described as well, yet a copy between two HeavyTanks is expected to
    // leave them alone.
    void Describe(engine::Fields& f) override {
        Tank::Describe(f);
        f("armour", armour);
        f("escort", escort);
    }
};

// Has a "health" field of the same type and default as Tank's, so a refused copy shows that the
// class decides, not matching field names.
class Truck : public engine::Component {
public:
    int health = 10;
    void Describe(engine::Fields& f) override { f("health", health); }
};

class ComponentExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::TypeRegistry::Get();
        registry.Register<Tank>("ComponentExtTest.Tank");
        registry.Register<HeavyTank>("ComponentExtTest.HeavyTank");
        registry.Register<Truck>("ComponentExtTest.Truck");
    }
    engine::testing::World world;
};

TEST_F(ComponentExtTest, CopiesTheClassesOwnFieldsAndProperties) {
    auto& comp = world.CreateObject("A")->AddComponent<Tank>();
    auto& other = world.CreateObject("B")->AddComponent<Tank>();
    other.health = 3;
    other.callSign = "Kestrel";
    other.SetSpeed(7);
    EXPECT_EQ(ComponentExt::GetCopyOf(comp, other), &comp);
    EXPECT_EQ(comp.health, 3);
    EXPECT_EQ(comp.callSign, "Kestrel");
    EXPECT_EQ(comp.speed(), 7);
}

TEST_F(ComponentExtTest, InheritedFieldsAreLeftAndReferencesKeptAsTheyAre) {
    auto& comp = world.CreateObject("A")->AddComponent<HeavyTank>();
    auto& other = world.CreateObject("B")->AddComponent<HeavyTank>();
    other.health = 3;
    other.armour = 9;
    other.escort = &other.sceneObject();
    EXPECT_EQ(ComponentExt::GetCopyOf(comp, other), &comp);
    EXPECT_EQ(comp.armour, 9);
    // The reference still points to B's object after the copy; it is not redirected to A, the
    // owner of the copy.
    EXPECT_EQ(comp.escort.Get(), &other.sceneObject());
    // The inherited health keeps its default of 10, although the source holds 3 and describes that
    // field through Tank::Describe.
    EXPECT_EQ(comp.health, 10);
}

TEST_F(ComponentExtTest, DifferentClassesGiveNothingAndChangeNothing) {
    auto& tank = world.CreateObject("A")->AddComponent<Tank>();
    auto& truck = world.CreateObject("B")->AddComponent<Truck>();
    auto& heavy = world.CreateObject("C")->AddComponent<HeavyTank>();
    truck.health = 1;
    heavy.health = 2;
    EXPECT_EQ(ComponentExt::GetCopyOf(tank, truck), nullptr);
    EXPECT_EQ(ComponentExt::GetCopyOf<Tank>(tank, heavy), nullptr); // a subclass is not the same class
    EXPECT_EQ(tank.health, 10);
}

TEST(CameraLookAt, TurnsTowardTheTargetEveryFrameAndIdlesWithoutOne) {
    engine::testing::World world;
    auto& look = world.CreateObject("Camera")->AddComponent<CameraLookAt>();
    engine::SceneObject* target = world.CreateObject("Target");
    // With no target set yet, the frame must leave the camera facing its initial forward.
    world.Step();
    EXPECT_EQ(look.transform().forward(), engine::Vector3::forward());
    look.target = &target->transform();
    target->transform().SetPosition({10, 0, 0});
    world.Step();
    // Compared by the length of the difference, since the rotation is computed in floating point.
    // From the origin, a target at (10, 0, 0) lies exactly to the right.
    EXPECT_LT((look.transform().forward() - engine::Vector3::right()).Magnitude(), 1e-5f);
    target->transform().SetPosition({0, 5, 5});
    world.Step();
    EXPECT_LT((look.transform().forward() - engine::Vector3(0, 1, 1).Normalized()).Magnitude(), 1e-5f);
    EXPECT_NEAR(look.transform().right().y, 0, 1e-5f); // world up kept as up
}

} // namespace
