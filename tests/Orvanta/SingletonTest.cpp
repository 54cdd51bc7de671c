/*
 * Checks a per-type shared component: Instance finds one that is already in the scene, or creates
 * one on an object that outlives scene changes. What it remembers is static and would leak from
 * test to test, so the fixture resets it on both sides. Once a destroyed instance's destroy hook
 * has run, Instance gives null for the rest of the test.
 */
#include "Orvanta/Singleton.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace SingletonTesting {

class Probe : public Singleton<Probe> {
protected:
    // Asks for the instance while it is being created.
    void Wake() override { seenInWake = Instance(); }

public:
    // Stays null until Wake has run, then holds what the nested Instance call returned.
    Probe* seenInWake = nullptr;
};

} // namespace SingletonTesting

using SingletonTesting::Probe;

namespace {

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() { Probe::ResetForTests(); }
    ~SingletonTest() override { Probe::ResetForTests(); }
    engine::testing::World world;
};

TEST_F(SingletonTest, CreatesOneNamedAfterItsQualifiedTypeThatSurvivesSceneChanges) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    // The object's name is the qualified type name in brackets, with a dot in place of "::".
    EXPECT_EQ(probe->sceneObject().name(), "[SingletonTesting.Probe]");
    EXPECT_EQ(probe->seenInWake, probe) << "asked again inside its own wake hook, it is found, not doubled";
    EXPECT_TRUE(probe->sceneObject().IsDontDestroyOnLoad());
    world.engine().ReplaceActiveScene("Next");
    EXPECT_EQ(Probe::Instance(), probe);
    std::vector<Probe*> all;
    world.engine().FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(SingletonTest, ThePlacedOnesAreFoundInSceneOrderAndNoneIsCreated) {
    Probe& first = world.CreateObject("First")->AddComponent<Probe>();
    world.CreateObject("Second")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), &first);
    std::vector<Probe*> all;
    world.engine().FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 2u);
    // Two root objects are the two placed here, so the lookup added none to the active scene.
    EXPECT_EQ(world.engine().ActiveScene().rootCount(), 2u);
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsNoneAndItsDestroyHookEndsTheInstances) {
    Probe& placed = world.CreateObject("Placed")->AddComponent<Probe>();
    Probe& spare = world.CreateObject("Spare")->AddComponent<Probe>();
    ASSERT_EQ(Probe::Instance(), &placed);
    engine::Destroy(&placed.sceneObject());
    // Destroy has only marked the object at this point, yet the lookup already passes over it and
    // takes the next one.
    EXPECT_EQ(Probe::Instance(), &spare) << "before the destroy hook has run";
    world.Step();
    // The spare is still alive, but the hook of the first instance has run during the step. From
    // then on neither the spare nor a newly added one is handed out.
    EXPECT_EQ(Probe::Instance(), nullptr);
    world.CreateObject("Late")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), nullptr);
}

} // namespace
