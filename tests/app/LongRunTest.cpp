#include "app/AutoplayBot.h"
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/InputManager.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Orvanta::Kestrion::App;

// What a running game holds that a leak across scene loads would grow.
struct Holdings {
    std::size_t objects = 0;
    std::size_t routines = 0;
    std::size_t tweens = 0;
    std::size_t handlers = 0; // of the game's process-wide events
};

Holdings Measure() {
    using namespace Orvanta::Kestrion;
    Holdings held;
    std::vector<const engine::SceneObject*> pending;
    for (const auto& root : engine::Engine::Get().ActiveScene().rootObjects())
        pending.push_back(root.get());
    while (!pending.empty()) {
        const engine::SceneObject* object = pending.back();
        pending.pop_back();
        ++held.objects;
        for (std::size_t i = 0; i < object->childCount(); ++i)
            pending.push_back(object->GetChild(i));
    }
    held.routines = engine::Engine::Get().routines().Count();
    held.tweens = engine::TweenManager::Get().LiveCount();
    held.handlers = GameManager::OnLevelStarted.Count() + GameManager::OnLevelCompleted.Count() +
                    GameManager::OnLevelFailed.Count() + EnemyManager::OnDie.Count() +
                    InputManager::OnStartDrag.Count() + InputManager::OnDrag.Count() +
                    InputManager::OnEndDrag.Count() + App::OnChangedCoinsValue.Count() +
                    App::OnChangedCurrentLevel.Count();
    return held;
}

// A long session: 100 retries of a level in one process, the bot playing two seconds of each
// before the retry reloads the scene. What the game holds after each stays in the band of the first
// ten retries (pools and routines vary with the play, so a small margin), and the process-wide
// handlers stay exactly as many. Under the sanitizer build the program also ends without leaks.
TEST(LongRun, AHundredRetriesKeepWhatTheGameHoldsFlat) {
    engine::testing::World world;
    app::GameTypes::Register();
    engine::TemporaryDirectory data;
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
    engine::PreferenceStore::SetDefaultDataDirectory(data.path());
    App::ResetForTests();
    {
        app::AutoplayBot bot(app::AutoplayBot::Mode::Play);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(App::GetSceneName()));
        std::vector<Holdings> held;
        for (int retry = 0; retry < 100; ++retry) {
            for (int frame = 0; frame < 60; ++frame) {
                bot.BeforeFrame();
                world.Step(1, 1.0 / 30);
            }
            held.push_back(Measure());
            App::ReloadGameScene();
            world.Step(1, 1.0 / 30);
        }
        Holdings band;
        for (int i = 0; i < 10; ++i) {
            band.objects = std::max(band.objects, held[i].objects);
            band.routines = std::max(band.routines, held[i].routines);
            band.tweens = std::max(band.tweens, held[i].tweens);
        }
        ASSERT_GT(band.objects, 100u) << "the game scene did not play";
        for (std::size_t i = 10; i < held.size(); ++i) {
            SCOPED_TRACE("retry " + std::to_string(i));
            EXPECT_LE(held[i].objects, band.objects + band.objects / 20);
            EXPECT_LE(held[i].routines, band.routines + band.routines / 10 + 2);
            EXPECT_LE(held[i].tweens, band.tweens + band.tweens / 10 + 2);
            EXPECT_EQ(held[i].handlers, held[0].handlers);
        }
    }
    App::ResetForTests();
    engine::PreferenceStore::CloseDefault();
    engine::Resources::UnloadAll();
}

} // namespace
