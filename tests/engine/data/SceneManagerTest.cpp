/*
 * Checks how SceneManager swaps the active scene, at the end of a frame with LoadScene or at once
 * with LoadSceneNow. Objects carry a Recorder component whose hooks write lines such as "wake
 * Manager" to one static log, and the tests read the order of events from it. That log is shared,
 * so it is cleared before each test and again wherever earlier lines would blur the result. The
 * last test loads the shipped demo scene and lets it run.
 */
#include "engine/data/SceneManager.h"
#include "DataTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;
using namespace datatest;

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTestTypes();
        Resources::SetRoot(FixtureRoot());
        Recorder::Log().clear();
    }

    // Matches a whole line, so "wake Manager" does not match a longer line that contains it.
    bool Logged(const std::string& line) {
        auto& log = Recorder::Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    engine::testing::World world;
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameKeepingSurvivors) {
    SceneObject* old = world.CreateObject("Old");
    old->AddComponent<Recorder>();
    Ref<SceneObject> oldRef = old;
    SceneObject* keeper = world.CreateObject("Keeper");
    keeper->AddComponent<Recorder>();
    keeper->DontDestroyOnLoad();
    // Lets the hooks of both new objects run first; the clear below then leaves only lines caused
    // by the load.
    world.Step();
    Recorder::Log().clear();

    // Only requests the load. Until the frame ends, the old scene stays active and no hook runs.
    SceneManager::LoadScene("Good");
    EXPECT_TRUE(SceneManager::IsLoadPending());
    EXPECT_EQ(SceneManager::GetActiveScene(), "Test");
    EXPECT_TRUE(Recorder::Log().empty());

    world.Step();
    EXPECT_FALSE(SceneManager::IsLoadPending());
    EXPECT_EQ(SceneManager::GetActiveScene(), "Good");
    EXPECT_EQ(oldRef.Get(), nullptr);
    EXPECT_TRUE(Logged("destroy Old"));
    EXPECT_FALSE(Logged("disable Keeper"));
    EXPECT_TRUE(IsAlive(keeper));
    // Loaded objects woke inside the frame's end; their first frame comes with the next frame.
    EXPECT_TRUE(Logged("wake Manager"));
    EXPECT_TRUE(Logged("enable Bulb"));
    EXPECT_FALSE(Logged("first Manager"));

    Scene& scene = world.engine().ActiveScene();
    // Manager, Squad and Light make up the three roots, so the surviving Keeper is not counted
    // among them.
    ASSERT_EQ(scene.rootCount(), 3u);
    SceneObject* manager = scene.Find("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetComponent<Linker>()->target.Get(), scene.Find("Squad/Leader"));
    EXPECT_EQ(manager->GetComponent<Linker>()->recorder.Get(),
              scene.Find("Light/Bulb")->GetComponent<Recorder>());

    Recorder::Log().clear();
    world.Step();
    EXPECT_TRUE(Logged("first Manager"));
}

TEST_F(SceneManagerTest, HooksOfALoadedSceneRunRootByRootInHierarchyOrder) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Good"));
    auto& log = Recorder::Log();
    // Gives the position of a line, or log.size() if it is absent, so an absent left-hand line can
    // never pass the comparisons below.
    auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at("wake Manager"), at("enable Manager"));
    EXPECT_LT(at("enable Manager"), at("wake Leader"));
    EXPECT_LT(at("wake Leader"), at("wake Body"));
    EXPECT_LT(at("wake Wingman"), at("wake Bulb"));
    EXPECT_FALSE(Logged("enable Gun")); // its recorder is disabled in the template
}

TEST_F(SceneManagerTest, ASceneWithErrorsLoadsNothingAndLeavesAnEmptyScene) {
    world.CreateObject("Old")->AddComponent<Recorder>();
    Recorder::Log().clear();
    DataErrors errors;
    // One bad field in the second object cancels the whole file. The old scene is gone by then and
    // the new name is already active, so the result is an empty scene called "Broken".
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken", &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "Scenes/Broken.json: objects[1].components[0]: unknown field 'helth' on Linker");
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, errors[0].ToString()));
    EXPECT_EQ(SceneManager::GetActiveScene(), "Broken");
    EXPECT_EQ(world.engine().ActiveScene().rootCount(), 0u);
    EXPECT_FALSE(Logged("wake Manager")); // the good part of the file never came to life
    EXPECT_TRUE(Logged("destroy Old"));

    // Called without an error list; the message must still reach the log.
    EXPECT_FALSE(SceneManager::LoadSceneNow("Missing"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "missing asset 'Scenes/Missing'"));
}

} // namespace

namespace {

TEST(DemoSceneTest, TheShippedDemoSceneLoadsAndItsSpinnersTurn) {
    engine::testing::World world;
    RegisterEngineTypes(TypeRegistry::Get());
    Resources::SetRoot(KESTRION_ASSETS_DIR);
    DataErrors errors;
    // The message is evaluated only on failure, so errors[0] is not read when the list is empty.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Demo", &errors)) << errors[0].ToString();
    SceneObject* tip = world.engine().ActiveScene().Find("Turntable/Arm/Tip");
    ASSERT_NE(tip, nullptr);
    // A copy taken before the 60 frames. Tip has to be carried by its turning parents to end up
    // more than 0.5 away.
    Vector3 before = tip->transform().position();
    world.Step(60);
    EXPECT_GT(Vector3::Distance(before, tip->transform().position()), 0.5f);
    Resources::SetRoot(FixtureRoot());
}

} // namespace
