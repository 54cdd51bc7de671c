/*
 * Runs one level as two games in a row, each with its own craft and enemies. LevelCompleted looks
 * at which craft finished: the first leads to HandOver, the second to CompleteSecondGame, which
 * raises the level's completion. Between the games a copy of the camera flies to the second craft,
 * SecondCameraArrived then moves that craft to the start of its path, and StartSecondGame begins
 * the fight. `playerManager`, `enemies` and `isCompleted` describe the game in play and are
 * switched over along the way.
 */
#include "Kestrion/DoubleLevel.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/PlayerManager.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tween.h"
#include <algorithm>

namespace Orvanta::Kestrion {

namespace {

void SetInputEnabled(PlayerManager* craft, bool enabled) {
    if (!craft) return;
    if (auto* input = craft->GetComponent<PlayerInputHandler>()) input->SetEnabled(enabled);
}

void SetCameraRigActive(PlayerManager* craft, bool active) {
    if (!craft) return;
    if (engine::Transform* rig = craft->RootCameraTransform()) rig->sceneObject().SetActive(active);
}

// Entries whose enemy no longer exists are skipped.
void ActivateAll(const std::vector<engine::Ref<EnemyManager>>& group) {
    for (const auto& enemy : group)
        if (EnemyManager* e = enemy.Get()) e->Activate();
}

// Where the craft's own path begins; its present position without a path.
engine::Vector3 PathStart(const PlayerManager& craft) {
    const Waypoint::WaypointSimpleAgent* agent = craft.Agent();
    const Waypoint::WaypointData* path = agent ? agent->WaypointData() : nullptr;
    // A missing agent, a missing path and an empty path all fall back to the craft's position, so
    // the move to the path still runs and its completion can start the game.
    return path && path->length() > 0 ? (*path)[0].position : craft.transform().position();
}

} // namespace

DoubleLevel::DoubleLevel() {
    SetTicks(true, false);
}

void DoubleLevel::Describe(engine::Fields& f) {
    Level::Describe(f);
    f("firstPlayer", firstPlayer);
    f("secondPlayer", secondPlayer);
    f("enemiesForSecondPlayer", enemiesForSecondPlayer);
    f("secondIdleCameraLocalPosition", secondIdleCameraLocalPosition);
    f("secondActiveCameraLocalPosition", secondActiveCameraLocalPosition);
    f("secondPlayerStarted", secondPlayerStarted);
}

void DoubleLevel::OnEnable() {
    // Only one craft may take input at a time; HandOver swaps the two later.
    SetInputEnabled(firstPlayer.Get(), true);
    SetInputEnabled(secondPlayer.Get(), false);
    if (Kestrion::PlayerManager* second = secondPlayer.Get()) second->sceneObject().SetActive(false);
    if (Kestrion::PlayerManager* first = firstPlayer.Get()) first->sceneObject().SetActive(true);
}

void DoubleLevel::Initialize() {
    Level::Initialize();
    if (Kestrion::PlayerManager* second = secondPlayer.Get())
        second->Initialize();
    else
        engine::Log::Error("DoubleLevel '" + sceneObject().name() +
                           "': secondPlayer is not set; the second game cannot start");
    // The second group is initialised with the level, so StartSecondGame only has to activate it.
    for (const auto& enemy : enemiesForSecondPlayer)
        if (EnemyManager* e = enemy.Get()) e->Initialize(*this);
    // The second game takes its enemies into `enemies` without allocating.
    enemies.reserve(std::max(enemies.size(), enemiesForSecondPlayer.size()));
}

void DoubleLevel::StartGame() {
    // Set first, because BeginGame activates whichever craft `playerManager` names.
    playerManager = firstPlayer;
    StartFirstGame();
}

void DoubleLevel::StartFirstGame() {
    if (engine::Camera* camera = MainCamera())
        engine::Tween::LocalMove(camera->transform(), activeCameraLocalPosition, kCameraToActiveSeconds)
            .SetName("Level.CameraToActive");
    BeginGame();
}

void DoubleLevel::StartSecondGame() {
    // Reopens the level after HandOver closed it, which lets RocketFire through again. This and
    // the new enemy list must be in place before BeginGame activates the group and starts polling.
    isCompleted = false;
    enemies = enemiesForSecondPlayer;
    BeginGame();
}

// Common to both games, so the started event is raised once for each of them.
void DoubleLevel::BeginGame() {
    if (Kestrion::PlayerManager* craft = playerManager.Get()) craft->Activate();
    ActivateAll(enemies);
    StartPolling();
    Invoke_OnStarted();
}

void DoubleLevel::FrameTick() {
    if (!completionKeyEnabled || !engine::Input::GetKeyDown(engine::KeyCode::A)) return;
    // Only a game in play can be skipped: not before the start, not during the hand-over (no craft,
    // or the second one not yet active), not after the end.
    Kestrion::PlayerManager* craft = playerManager.Get();
    if (!craft || !craft->IsActive()) return;
    LevelCompleted(CompletedLevelEventArgs(craft, CompletedLevelEventArgs::Attibute::EnemiesDie));
}

void DoubleLevel::RocketFire() {
    // During the hand-over `enemies` still lists the first group, which is no longer the fight.
    if (!isCompleted) Level::RocketFire();
}

void DoubleLevel::LevelCompleted(const CompletedLevelEventArgs& eventArgs) {
    const Kestrion::PlayerManager* player = eventArgs.Player();
    if (!player) return;
    // The craft decides the step, not the mark in the arguments. A skip with the key takes this
    // same route, so it goes through the full hand-over as well.
    if (player == firstPlayer.Get())
        HandOver();
    else if (player == secondPlayer.Get())
        CompleteSecondGame(eventArgs);
}

void DoubleLevel::HandOver() {
    // Blocks RocketFire until StartSecondGame clears it.
    isCompleted = true;
    if (Kestrion::PlayerManager* current = playerManager.Get()) current->Deactivate(true);
    // Survivors of a skipped first game would otherwise shoot on at the second craft.
    for (const auto& enemy : enemies)
        if (EnemyManager* e = enemy.Get()) e->StopShooting();
    SetInputEnabled(firstPlayer.Get(), false);
    SetInputEnabled(secondPlayer.Get(), true);
    if (engine::Camera* camera = MainCamera()) {
        const engine::Transform& from = camera->transform();
        // Copied while the first rig is still active and at the camera's present pose, so the view
        // carries on from where it was once that rig is switched off. The copy is made under the
        // level's own object.
        transitionCamera =
            engine::Instantiate(&camera->sceneObject(), from.position(), from.rotation(), &sceneObject());
    }
    SetCameraRigActive(firstPlayer.Get(), false);
    // With no current craft, the completion key does nothing during the camera flight.
    playerManager = nullptr;

    Kestrion::PlayerManager* second = secondPlayer.Get();
    if (!second) return;
    second->sceneObject().SetActive(true);
    // The craft is shown but its cameras stay off, leaving the view to the flying copy until that
    // arrives.
    SetCameraRigActive(second, false);
    if (const engine::Transform* start = secondPlayerStarted.Get())
        second->transform().SetPosition(start->position());

    // The tween may outlast the level, so the callback holds a Ref and checks it instead of
    // keeping a bare pointer.
    const engine::Ref<DoubleLevel> self(this);
    auto arrived = [self] {
        if (DoubleLevel* level = self.Get(); level && !level->IsDestroyed()) level->SecondCameraArrived();
    };
    engine::SceneObject* flying = transitionCamera.Get();
    const engine::Camera* target = second->Camera();
    if (flying && target)
        engine::Tween::Move(flying->transform(), target->transform().position(), kCameraFlightSeconds)
            .SetName("DoubleLevel.CameraFlight")
            .OnComplete(arrived);
    else
        engine::Tween::DelayedCall(kCameraFlightSeconds, arrived, false)
            .SetTarget(this)
            .SetName("DoubleLevel.CameraFlight");
}

void DoubleLevel::SecondCameraArrived() {
    Kestrion::PlayerManager* second = secondPlayer.Get();
    if (!second) return;
    // The craft becomes the current one here but is activated only in BeginGame, so FrameTick
    // still refuses a skip while it moves to its path.
    playerManager = second;
    // The copy goes off before the craft's own rig comes on, which hands the view over.
    if (engine::SceneObject* flying = transitionCamera.Get()) flying->SetActive(false);
    SetCameraRigActive(second, true);
    if (engine::Camera* camera = second->Camera())
        engine::Tween::LocalMove(camera->transform(), secondActiveCameraLocalPosition, kCameraToActiveSeconds)
            .SetName("Level.CameraToActive");
    const engine::Ref<DoubleLevel> self(this);
    // Runs alongside the camera tween above; the end of this move, not of the camera's, starts the
    // second game.
    engine::Tween::Move(second->transform(), PathStart(*second), kMoveToPathSeconds)
        .SetName("DoubleLevel.MoveToPath")
        .OnComplete([self] {
            if (DoubleLevel* level = self.Get(); level && !level->IsDestroyed()) level->StartSecondGame();
        });
}

void DoubleLevel::CompleteSecondGame(const CompletedLevelEventArgs& eventArgs) {
    isCompleted = true;
    // Stored before the camera starts back, because RaisePendingCompletion runs as that move's
    // callback and needs the arguments by then.
    SetPendingCompletion(eventArgs);
    Kestrion::PlayerManager* second = secondPlayer.Get();
    // `second` cannot be null here: LevelCompleted calls this only after matching a non-null craft
    // against secondPlayer.
    ReturnCamera(second->Camera(), secondIdleCameraLocalPosition, &DoubleLevel::RaisePendingCompletion);
    if (Kestrion::PlayerManager* current = playerManager.Get()) {
        current->Deactivate(true);
        // Runs on the level: the craft flies straight on while the camera pulls back.
        StartRoutine(current->Co_MoveToForward(kFinalFlightSeconds, kFinalFlightSpeed, {}),
                     "DoubleLevel.FinalFlight");
    }
}

} // namespace Orvanta::Kestrion
