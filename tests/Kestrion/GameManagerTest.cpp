/*
 * Loads a scene through the game manager and checks how it stands between the scene and the
 * current level. The first frame swaps the level authored in the scene for a clone of the one
 * picked by the current index. From then on, calls such as StartGame go through the manager to
 * that clone, and the clone's events come back out as the manager's static events. GameEvents
 * listens to those and keeps the time, sender and argument of each raise for the tests to compare.
 */
#include "Kestrion/GameManager.h"
#include "Kestrion/LevelData.h"
#include "Kestrion/LevelsDatabase.h"
#include "LevelTestSupport.h"
#include "engine/core/Application.h"

namespace Orvanta::Kestrion::testing {
namespace {

using engine::LogLevel;

// Records the game manager's static events; they outlive scenes, so it removes itself.
class GameEvents {
public:
    GameEvents() {
        GameManager::OnLevelStarted.Add<&GameEvents::Started>(this);
        GameManager::OnLevelCompleted.Add<&GameEvents::Completed>(this);
        GameManager::OnLevelFailed.Add<&GameEvents::Failed>(this);
    }
    ~GameEvents() {
        GameManager::OnLevelStarted.Remove<&GameEvents::Started>(this);
        GameManager::OnLevelCompleted.Remove<&GameEvents::Completed>(this);
        GameManager::OnLevelFailed.Remove<&GameEvents::Failed>(this);
    }
    // The subscriptions are tied to this object's address. A copy would not be subscribed, yet its
    // destructor would still remove handlers it never added.
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    // The argument is kept as an address, not a copy, because the tests ask whether it is the
    // shared Empty object itself. It is compared but not read after the handler returns.
    struct Raise {
        double time;
        engine::Object* sender;
        const engine::EventArgs* args;
    };
    std::vector<Raise> started, completed, failed;

private:
    void Started(engine::Object* s, const engine::EventArgs& e) {
        started.push_back({engine::Time::time(), s, &e});
    }
    void Completed(engine::Object* s, const engine::EventArgs& e) {
        completed.push_back({engine::Time::time(), s, &e});
    }
    void Failed(engine::Object* s, const engine::EventArgs& e) {
        failed.push_back({engine::Time::time(), s, &e});
    }
};

class GameManagerTest : public LevelsTest {
protected:
    // Loads the scene with the game manager and an authored level (a Duo) and runs its first frame.
    GameManager* LoadAndRunFirstFrame(int levelIndex) {
        // Chosen before the scene loads, so the index is in place by the time the manager's first
        // frame looks for a level.
        App::SetCurrentLevelIndex(levelIndex);
        EXPECT_TRUE(world.LoadScene("Airplanes"));
        GameManager* manager = engine::Engine::Get().FindObjectOfType<GameManager>();
        EXPECT_NE(manager, nullptr);
        if (!manager) return nullptr;
        // Taken before the first frame runs. After it, Level() gives the clone and the authored
        // level can no longer be reached through the manager.
        authored = manager->Level();
        EXPECT_TRUE(authored);
        Frame();
        return manager;
    }

    // A reference that turns false once the level is destroyed, which is how the tests see that
    // the authored one is gone.
    engine::Ref<Level> authored;
};

TEST_F(GameManagerTest, TheFirstFrameReplacesTheAuthoredLevelWithTheCurrentLevelsClone) {
    // Starts from -1 so that a rate left over from an earlier test cannot satisfy the check below.
    engine::Application::SetTargetFrameRate(-1);
    GameManager* manager = LoadAndRunFirstFrame(0);
    ASSERT_NE(manager, nullptr);

    EXPECT_EQ(engine::Application::targetFrameRate(), GameManager::kTargetFrameRate);
    EXPECT_FALSE(authored) << "the authored level is gone at the end of the first frame";
    Level* clone = manager->Level();
    ASSERT_NE(clone, nullptr);
    // Searched for rather than compared whole, so text that cloning adds to the name does not
    // matter.
    EXPECT_NE(clone->sceneObject().name().find("Empty"), std::string::npos) << clone->sceneObject().name();
    EXPECT_EQ(clone->sceneObject().parent(), nullptr);
    EXPECT_EQ(clone->transform().position(), engine::Vector3::zero());
    std::vector<Level*> levels;
    engine::Engine::Get().FindObjectsOfType(levels, true);
    // Exactly one level in total means that the authored one was removed and that only one clone
    // was made.
    EXPECT_EQ(levels.size(), 1u);
    // Initialised: its camera waits at the idle position.
    ASSERT_NE(clone->MainCamera(), nullptr);
    EXPECT_EQ(clone->MainCamera()->transform().localPosition(), engine::Vector3(0, 2, -6));

    // The SDK stand-in is initialised on every scene load, and says what it is.
    EXPECT_EQ(PublisherServices::InitializationCount(), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "stand-in for the publisher's services SDK"));
    ASSERT_TRUE(world.LoadScene("Airplanes"));
    EXPECT_EQ(PublisherServices::InitializationCount(), 2);
}

TEST_F(GameManagerTest, TheLevelsEventsAreReRaisedWithEmptyArguments) {
    GameEvents events;
    GameManager* manager = LoadAndRunFirstFrame(0);
    ASSERT_NE(manager, nullptr);
    const double start = engine::Time::time();
    manager->StartGame();
    // No frame runs between StartGame and this check, so the start event has to be raised within
    // the call.
    ASSERT_EQ(events.started.size(), 1u);
    EXPECT_EQ(events.started[0].sender, manager);
    EXPECT_EQ(events.started[0].args, &engine::EventArgs::Empty);

    StepTo(start + 2.5);
    ASSERT_EQ(events.completed.size(), 1u);
    // With no enemies the level counts as completed at 1 s and reports it 1 s later, hence 2.0 s.
    // Stepping to 2.5 s leaves room for a late frame.
    EXPECT_NEAR(events.completed[0].time - start, 2.0, kFrame);
    EXPECT_EQ(events.completed[0].sender, manager);
    EXPECT_EQ(events.completed[0].args, &engine::EventArgs::Empty)
        << "the level's completion record is dropped";
    EXPECT_TRUE(events.failed.empty());
}

TEST_F(GameManagerTest, AFailureIsReRaisedAndTheRocketReachesTheLevel) {
    GameEvents events;
    GameManager* manager = LoadAndRunFirstFrame(1);
    ASSERT_NE(manager, nullptr);
    manager->StartGame();
    manager->RocketFire();
    // One bullet shows that the shot was passed on from the manager to the level and fired once.
    EXPECT_EQ(BulletCount(), 1u);

    const double death = engine::Time::time();
    manager->Level()->PlayerManager()->Die();
    StepTo(death + 3.5);
    ASSERT_EQ(events.failed.size(), 1u);
    // Two timed steps (the camera's 1 s, then 2 s), each good to a frame.
    EXPECT_NEAR(events.failed[0].time - death, 3.0, 2 * kFrame);
    EXPECT_EQ(events.failed[0].sender, manager);
    EXPECT_EQ(events.failed[0].args, &engine::EventArgs::Empty);
    EXPECT_TRUE(events.completed.empty());
}

TEST_F(GameManagerTest, ACurrentLevelWithoutALevelTemplateIsReportedAndNothingStarts) {
    // The local owns this template and the level list is given its plain address, so it has to
    // stay alive for the whole test.
    auto bare = engine::SceneObject::CreateDetached("Bare");
    App::Levels()->SetLevels({LevelData(7, 0, 0, "Bare", bare.get(), LevelType::Airplanes)});
    GameEvents events;
    GameManager* manager = LoadAndRunFirstFrame(0);
    ASSERT_NE(manager, nullptr);

    EXPECT_TRUE(
        world.Log().Contains(LogLevel::Error, "GameManager: level index 0: template 'Bare' has no Level"));
    // The authored level is removed even though no clone could take its place, so the manager is
    // left without a level.
    EXPECT_EQ(manager->Level(), nullptr);
    EXPECT_FALSE(authored);
    // Both calls have to cope with having no level. The extra frame gives a delayed start event
    // the chance to show up.
    manager->StartGame();
    manager->RocketFire();
    Frame();
    EXPECT_TRUE(events.started.empty());
}

} // namespace
} // namespace Orvanta::Kestrion::testing
