/*
 * Sets up a whole game in the global engine and steps it one frame at a time, with the bot ahead
 * of the engine. The constructor configures and loads, and the destructor takes the shared state
 * down again, so two runs must not overlap. Running and Ended keep no state; they look the current
 * level up afresh on each call.
 */
#include "app/BotLevelRun.h"
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/LevelsDatabase.h"
#include "Kestrion/PlayerManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/storage/PreferenceStore.h"

#include <memory>

namespace app {

using Orvanta::Kestrion::App;

namespace {

const Orvanta::Kestrion::Level* CurrentLevel() {
    const auto* manager = engine::Engine::Get().FindObjectOfType<Orvanta::Kestrion::GameManager>();
    return manager ? manager->Level() : nullptr;
}

} // namespace

BotLevelRun::BotLevelRun(int levelIndex, const std::string& assetsRoot, const std::string& dataDirectory) {
    engine::Engine& engine = engine::Engine::Get();
    engine.Reset();
    engine.SetClock(std::make_unique<engine::FixedClock>(kDt));
    GameTypes::Register();
    engine::Resources::SetRoot(assetsRoot);
    engine::PhysicsSettings::ApplyProject();
    engine::PreferenceStore::SetDefaultDataDirectory(dataDirectory);
    App::ResetForTests();
    // Set after the reset and before the scene name is asked for and loaded.
    App::SetCurrentLevelIndex(levelIndex);
    loaded = engine::SceneManager::LoadSceneNow(App::GetSceneName());
}

BotLevelRun::~BotLevelRun() {
    engine::Engine::Get().Reset();
    App::ResetForTests();
    engine::PreferenceStore::CloseDefault();
    engine::Resources::UnloadAll();
}

bool BotLevelRun::PlayUntilStarted(int maxFrames) {
    // A failed load skips the loop, so the result is then false at once.
    for (int i = 0; i < maxFrames && loaded && !Running(); ++i)
        Frame();
    return Running();
}

void BotLevelRun::Frame() {
    bot.BeforeFrame();
    engine::Engine::Get().Frame();
}

bool BotLevelRun::Running() const {
    const Orvanta::Kestrion::Level* level = CurrentLevel();
    const Orvanta::Kestrion::PlayerManager* craft = level ? level->PlayerManager() : nullptr;
    // A non-null craft implies a non-null level, which makes the last test valid.
    return craft && craft->IsActive() && !level->IsCompleted();
}

// Without a level this is false, as Running is, so neither being true is a normal state before the
// start.
bool BotLevelRun::Ended() const {
    const Orvanta::Kestrion::Level* level = CurrentLevel();
    return level && level->IsCompleted();
}

int BotLevelRun::LevelCount() const {
    const Orvanta::Kestrion::LevelsDatabase* levels = App::Levels();
    return levels ? levels->Count() : 0;
}

} // namespace app
