/*
 * Puts the current level into the scene and relays between it and the rest of the game. FirstFrame
 * swaps the authored level for a clone of the catalogue's template; StartGame and RocketFire pass
 * calls down to it, and its events come back up through the static ones. The `level` reference is
 * the shared state, and each forwarding call does nothing while it is empty.
 */
#include "Kestrion/GameManager.h"
#include "Kestrion/App.h"
#include "Kestrion/Level.h"
#include "Kestrion/LevelData.h"
#include "Kestrion/LevelWarmUp.h"
#include "Kestrion/PublisherServices.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include <string>

namespace Orvanta::Kestrion {

engine::EventHandler<> GameManager::OnLevelStarted;
engine::EventHandler<> GameManager::OnLevelCompleted;
engine::EventHandler<> GameManager::OnLevelFailed;

GameManager::GameManager() {
    SetTicks(false, false);
}

void GameManager::Describe(engine::Fields& f) {
    f("level", level);
    f.Method("StartGame", &GameManager::StartGame);
    f.Method("RocketFire", &GameManager::RocketFire);
}

void GameManager::Wake() {
    PublisherServices::Initialize();
}

void GameManager::FirstFrame() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Only the catalogue's current level is played; one left in the scene while editing goes.
    if (Kestrion::Level* authored = level.Get()) engine::Destroy(&authored->sceneObject());
    // Cleared at once, so that an early return below leaves Level() at nullptr instead of the
    // object being destroyed.
    level = nullptr;

    const LevelData* data = App::CurrentLevelData();
    const engine::SceneObject* prefab = data ? data->Prefab.Get() : nullptr;
    const Kestrion::Level* original = prefab ? prefab->GetComponent<Kestrion::Level>() : nullptr;
    // Covers three cases: no level data, data without a template, and a template whose root has no
    // Level. The message tells the last from the other two by `prefab`.
    if (!original) {
        engine::Log::Error("GameManager: level index " + std::to_string(App::CurrentLevelIndex()) +
                           (prefab ? ": template '" + prefab->name() + "' has no Level on its root"
                                   : ": the catalogue has no level template for it") +
                           "; there is no level to play");
        return;
    }
    // The clone's enable hook subscribes it to its craft and the enemies before it is initialised.
    Kestrion::Level* clone =
        engine::Instantiate(original, engine::Vector3::zero(), engine::Quaternion::identity());
    level = clone;
    if (!clone) return;
    // Initialize comes before the warm-up, which thus receives a level already set up.
    clone->Initialize();
    LevelWarmUp::Run(*clone);
    // Subscribed only after set-up, so an event raised during Initialize or the warm-up would not
    // be relayed.
    clone->OnStarted.Add<&GameManager::Level_OnStarted>(this);
    clone->OnCompleted.Add<&GameManager::Level_OnCompleted>(this);
    clone->OnFailed.Add<&GameManager::Level_OnFailed>(this);
}

void GameManager::StartGame() {
    if (Kestrion::Level* current = level.Get()) current->StartGame();
}

void GameManager::RocketFire() {
    if (Kestrion::Level* current = level.Get()) current->RocketFire();
}

void GameManager::Level_OnStarted(engine::Object*, const engine::EventArgs&) {
    OnLevelStarted(this, engine::EventArgs::Empty);
}

// The sender and the completion details stop here; listeners get this manager and empty arguments,
// and must ask Level() for more.
void GameManager::Level_OnCompleted(engine::Object*, const CompletedLevelEventArgs&) {
    OnLevelCompleted(this, engine::EventArgs::Empty);
}

void GameManager::Level_OnFailed(engine::Object*, const engine::EventArgs&) {
    OnLevelFailed(this, engine::EventArgs::Empty);
}

} // namespace Orvanta::Kestrion
