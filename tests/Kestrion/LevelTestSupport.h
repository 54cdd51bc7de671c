#pragma once
#include "Kestrion/App.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/PublisherServices.h"
#include "Kestrion/RegisterTypes.h"
#include "Orvanta/RegisterTypes.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "StateTestSupport.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orvanta::Kestrion::testing {

// An enemy the tests can shoot down without bullets. Its own agent (no path) tells whether it woke.
class KillableEnemy : public EnemyManager {
public:
    void Kill() { Die(); }
    bool IsAwake() const {
        const auto* agent = GetComponent<Waypoint::WaypointSimpleAgent>();
        return agent && agent->IsPlaying();
    }
};

inline std::string LevelsData() {
    return KESTRION_TEST_DATA_DIR "/kestrion/levels";
}

// Records a level's three events with the game time they came at.
class LevelEvents {
public:
    explicit LevelEvents(Level& level) : level(&level) {
        level.OnStarted.Add<&LevelEvents::Started>(this);
        level.OnCompleted.Add<&LevelEvents::Completed>(this);
        level.OnFailed.Add<&LevelEvents::Failed>(this);
    }
    ~LevelEvents() {
        if (Level* l = level.Get()) {
            l->OnStarted.Remove<&LevelEvents::Started>(this);
            l->OnCompleted.Remove<&LevelEvents::Completed>(this);
            l->OnFailed.Remove<&LevelEvents::Failed>(this);
        }
    }
    LevelEvents(const LevelEvents&) = delete;
    LevelEvents& operator=(const LevelEvents&) = delete;

    std::vector<double> started, completed, failed;
    CompletedLevelEventArgs lastCompletion;

private:
    void Started(engine::Object* sender, const engine::EventArgs&) {
        EXPECT_EQ(sender, level.Get());
        started.push_back(engine::Time::time());
    }
    void Completed(engine::Object* sender, const CompletedLevelEventArgs& e) {
        EXPECT_EQ(sender, level.Get());
        completed.push_back(engine::Time::time());
        lastCompletion = e;
    }
    void Failed(engine::Object* sender, const engine::EventArgs& e) {
        EXPECT_EQ(sender, level.Get());
        EXPECT_EQ(&e, &engine::EventArgs::Empty);
        failed.push_back(engine::Time::time());
    }

    engine::Ref<Level> level;
};

// A clean engine with the level fixtures as the asset root, a preference store of its own and an App
// that initialises afresh. Frames are 0.02 s, the physics step, so timing holds to one frame.
class LevelsTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;
    // One frame, with room for the float sums of the clocks.
    static constexpr double kFrame = kDt + 1e-4;

    LevelsTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        Orvanta::RegisterTypes(registry);
        Orvanta::Kestrion::RegisterTypes(registry);
        registry.Register<KillableEnemy>("KillableEnemy");
        engine::Resources::SetRoot(LevelsData());
        engine::PreferenceStore::SetDefaultDataDirectory(dataDir.path());
        App::ResetForTests();
        PublisherServices::ResetForTests();
        engine::Input::Reset();
    }
    ~LevelsTest() override {
        App::ResetForTests();
        engine::Input::Reset();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    // A clone of the level template at `path`, at the origin; its enable hook has run.
    template <class T = Level> T* Spawn(const std::string& path) {
        engine::SceneObject* original = engine::Resources::LoadTemplate(path);
        EXPECT_NE(original, nullptr) << path;
        if (!original) return nullptr;
        engine::SceneObject* clone =
            engine::Instantiate(original, engine::Vector3::zero(), engine::Quaternion::identity());
        return clone ? clone->GetComponent<T>() : nullptr;
    }

    template <class T> static T* Part(const Level& level, const char* path) {
        engine::SceneObject* part = level.sceneObject().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part ? part->GetComponent<T>() : nullptr;
    }
    static KillableEnemy* Enemy(const Level& level, const char* name) {
        return Part<KillableEnemy>(level, name);
    }

    void Frame(int frames = 1) { world.Step(frames, kDt); }
    // Runs frames until the game time reaches `time`.
    void StepTo(double time) {
        while (engine::Time::time() + 1e-9 < time)
            Frame();
    }
    // Runs frames until `done()` or `seconds` have passed; false when it never came.
    template <class F> bool StepUntil(F done, double seconds) {
        const double end = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > end) return false;
            Frame();
        }
        return true;
    }

    // Presses the key A for one frame.
    void PressA() {
        engine::Input::InjectKey(engine::KeyCode::A, true);
        Frame();
        engine::Input::InjectKey(engine::KeyCode::A, false);
    }

    static int Count(const std::vector<engine::LogLine>& lines, const std::string& text) {
        int n = 0;
        for (const auto& line : lines)
            n += line.text == text;
        return n;
    }
    int MoveNotes() { return Count(world.Log().Lines(), "Move to next point"); }

    static std::size_t BulletCount() {
        std::vector<Bullet*> bullets;
        engine::Engine::Get().FindObjectsOfType(bullets);
        return bullets.size();
    }

    engine::testing::World world;
    TemporaryDirectory dataDir;
};

} // namespace Orvanta::Kestrion::testing
