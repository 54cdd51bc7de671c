/*
 * Runs a level from set-up to its outcome by listening to the craft's agent, the craft's death and
 * enemy deaths. Waypoint reports enforce deadlines, set the speed and wake enemies; the poll, the
 * end of the path or the craft's death settles the outcome. Setting isCompleted at that moment
 * makes later polls and path ends do nothing, even while the camera is still moving. Completion
 * and death both go through ReturnCamera, which then calls the next step: OnCompleted for the one,
 * a further delay and LevelFailed for the other. A path that ends with enemies alive calls
 * LevelFailed directly.
 */
#include "Kestrion/Level.h"
#include "Kestrion/FirePlane.h"
#include "Kestrion/PlayerManager.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tween.h"
#include <algorithm>
#include <string>

namespace Orvanta::Kestrion {

using Attibute = CompletedLevelEventArgs::Attibute;

Level::Level() {
    SetTicks(false, false);
}

void Level::Describe(engine::Fields& f) {
    f("playerManager", playerManager);
    f("enemies", enemies);
    f("idleCameraLocalPosition", idleCameraLocalPosition);
    f("activeCameraLocalPosition", activeCameraLocalPosition);
    f("scenario", scenario);
}

engine::Camera* Level::MainCamera() const {
    const Kestrion::PlayerManager* craft = playerManager.Get();
    return craft ? craft->Camera() : nullptr;
}

Waypoint::WaypointSimpleAgent* Level::Agent() const {
    const Kestrion::PlayerManager* craft = playerManager.Get();
    return craft ? craft->Agent() : nullptr;
}

int Level::CurrentWaypointIndex() const {
    const Waypoint::WaypointSimpleAgent* agent = Agent();
    return agent ? agent->WaypointIndex() : 0;
}

// A deadline is past as soon as the craft is at it: with deadline 3 an entry is live at waypoint 2
// but not at 3. An entry without enemies is not live.
bool Level::IsLive(const LevelWaypointData& entry) const {
    return entry.DeactivateWaypointId > CurrentWaypointIndex() &&
           entry.DeadCount() < static_cast<int>(entry.Enemies.size());
}

// Scans for the smallest deadline; on a tie the earlier entry stays. At waypoint 2, an entry
// waking at 1 with deadline 5 loses to one waking at 2 with deadline 4, and one waking at 3 is not
// considered yet. The result points into `scenario`, so it must not be kept across a change to
// that list.
const LevelWaypointData* Level::NextDeadline() const {
    if (isCompleted) return nullptr;
    const int waypoint = CurrentWaypointIndex();
    const LevelWaypointData* next = nullptr;
    for (const LevelWaypointData& entry : scenario)
        if (entry.ActivateWaypointId <= waypoint && IsLive(entry) &&
            (!next || entry.DeactivateWaypointId < next->DeactivateWaypointId))
            next = &entry;
    return next;
}

// An empty reference counts as dead, so it cannot keep the level from completing. When this
// returns false the reference can be dereferenced, which RocketFire relies on.
bool Level::IsDead(const engine::Ref<EnemyManager>& enemy) {
    return !enemy || enemy->IsDie();
}

bool Level::AllDead(const std::vector<engine::Ref<EnemyManager>>& group) {
    for (const auto& enemy : group)
        if (!IsDead(enemy)) return false;
    return true;
}

// Matches the exact waypoint, so an entry is found only while the craft is at it; asking at a
// later waypoint does not catch up on one that was missed.
const LevelWaypointData* Level::FindActivatedAt(int waypoint) const {
    for (const LevelWaypointData& entry : scenario)
        if (entry.ActivateWaypointId == waypoint) return &entry;
    return nullptr;
}

const LevelWaypointData* Level::FindDeadlineAt(int waypoint) const {
    for (const LevelWaypointData& entry : scenario)
        if (entry.DeactivateWaypointId == waypoint) return &entry;
    return nullptr;
}

// The handlers go to the craft held at this moment, and OnDisable removes them from the craft it
// finds then. Code that replaces playerManager while the level is enabled has to move them itself.
void Level::OnEnable() {
    if (Kestrion::PlayerManager* craft = playerManager.Get()) {
        if (Waypoint::WaypointSimpleAgent* agent = craft->Agent()) {
            // Bound to the virtual slot: a subclass's override is what the agent calls.
            agent->OnPathComplete.Add<&Level::Agent_OnPathComplete>(this);
            agent->OnWaypointComplete.Add<&Level::Agent_OnWaypointComplete>(this);
        }
        craft->OnDie.Add<&Level::Player_OnDie>(this);
    }
    EnemyManager::OnDie.Add<&Level::EnemyManager_OnDie>(this);
}

void Level::OnDisable() {
    if (Kestrion::PlayerManager* craft = playerManager.Get()) {
        if (Waypoint::WaypointSimpleAgent* agent = craft->Agent()) {
            agent->OnPathComplete.Remove<&Level::Agent_OnPathComplete>(this);
            agent->OnWaypointComplete.Remove<&Level::Agent_OnWaypointComplete>(this);
        }
        craft->OnDie.Remove<&Level::Player_OnDie>(this);
    }
    EnemyManager::OnDie.Remove<&Level::EnemyManager_OnDie>(this);
}

void Level::Initialize() {
    if (Kestrion::PlayerManager* craft = playerManager.Get()) {
        craft->Initialize();
        if (engine::Camera* camera = craft->Camera())
            camera->transform().SetLocalPosition(idleCameraLocalPosition);
    } else {
        engine::Log::Error("Level '" + sceneObject().name() +
                           "': playerManager is not set; the level has no craft");
    }
    // Goes on past an empty slot, so one missing enemy does not leave the rest uninitialised; the
    // index is there for the log.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (EnemyManager* enemy = enemies[i].Get())
            enemy->Initialize(*this);
        else
            engine::Log::Error("Level '" + sceneObject().name() + "': enemies[" + std::to_string(i) +
                               "] is not set; it counts as dead");
    }
}

void Level::StartGame() {
    if (engine::Camera* camera = MainCamera())
        engine::Tween::LocalMove(camera->transform(), activeCameraLocalPosition, kCameraToActiveSeconds)
            .SetName("Level.CameraToActive");
    if (Kestrion::PlayerManager* craft = playerManager.Get()) craft->Activate();
    // Comes after Activate, so the waypoint is read from an agent already set going.
    ActivateCurrentWaypointEnemies();
    StartPolling();
    Invoke_OnStarted();
    std::vector<FirePlane*> planes;
    sceneObject().GetComponentsInChildren(planes);
    for (FirePlane* plane : planes)
        plane->Play();
}

void Level::ActivateCurrentWaypointEnemies() {
    const LevelWaypointData* entry = FindActivatedAt(CurrentWaypointIndex());
    if (!entry) return;
    for (const auto& enemy : entry->Enemies)
        if (EnemyManager* e = enemy.Get()) e->Activate();
}

void Level::StartPolling() {
    StopRoutine(finishedRoutine);
    finishedRoutine = StartRoutine(Co_Finished(), "Level.Co_Finished");
}

engine::Routine Level::Co_Finished() {
    // The wait comes before the check, so a level without enemies completes at the first poll and
    // not at the start. If the last enemy dies 0.3 s after a poll, the level completes about 0.7 s
    // later.
    while (!isCompleted) {
        co_await engine::WaitForSeconds{kPollSeconds};
        // An outcome that came while waiting (path end, the craft's death) stands.
        if (!isCompleted && AllDead(enemies))
            LevelCompleted(CompletedLevelEventArgs(playerManager.Get(), Attibute::EnemiesDie));
    }
}

// Callers fill in `failure` first, so handlers of OnFailed can read the cause. After a death
// isCompleted is already true here, which is why it is not tested.
void Level::LevelFailed() {
    isCompleted = true;
    if (Kestrion::PlayerManager* craft = playerManager.Get()) craft->Deactivate(true);
    OnFailed(this, engine::EventArgs::Empty);
}

void Level::LevelCompleted(const CompletedLevelEventArgs& eventArgs) {
    isCompleted = true;
    if (Kestrion::PlayerManager* craft = playerManager.Get()) craft->Deactivate(false);
    // Kept in a member because the step after the camera's return takes no arguments, and the
    // caller's object, often a temporary, is gone by then.
    pendingCompletion = eventArgs;
    ReturnCamera(MainCamera(), idleCameraLocalPosition, &Level::RaisePendingCompletion);
}

void Level::ReturnCamera(engine::Camera* camera, engine::Vector3 localPosition, void (Level::*then)()) {
    // The callbacks run later and hold references, not bare pointers, so they can tell whether the
    // level or its camera still exists. If the level is gone, `then` is not called.
    const engine::Ref<Level> self(this);
    if (!camera) {
        // Lasts as long as the camera move would, so the outcome keeps the same timing without a
        // camera.
        engine::Tween::DelayedCall(
            kCameraToIdleSeconds,
            [self, then] {
                if (Level* level = self.Get(); level && !level->IsDestroyed()) (level->*then)();
            },
            false)
            .SetTarget(this)
            .SetName("Level.CameraToIdle");
        return;
    }
    const engine::Ref<engine::Camera> returning(camera);
    // A camera still on its way to the active position turns back from where it is.
    engine::Tween::Kill(&camera->transform());
    engine::Tween::LocalMove(camera->transform(), localPosition, kCameraToIdleSeconds)
        .SetEase(engine::Ease::Linear)
        .SetName("Level.CameraToIdle")
        .OnComplete([self, returning, then] {
            // The craft moves on (or falls) out of a camera that now stands still.
            if (engine::Camera* cam = returning.Get()) cam->transform().SetParent(nullptr, true);
            if (Level* level = self.Get(); level && !level->IsDestroyed()) (level->*then)();
        });
}

void Level::RaisePendingCompletion() {
    Invoke_OnCompleted(pendingCompletion);
}

void Level::Invoke_OnStarted() {
    if (OnStarted.HasHandlers()) OnStarted(this, engine::EventArgs::Empty);
}

void Level::Invoke_OnCompleted(const CompletedLevelEventArgs& args) {
    if (OnCompleted.HasHandlers()) OnCompleted(this, args);
}

void Level::Agent_OnWaypointComplete(engine::Object*, const Waypoint::CameToPointEventArgs& e) {
    Kestrion::PlayerManager* craft = playerManager.Get();
    if (!craft) return;
    const int waypoint = e.WaypointIndex;
    // A deadline at waypoint 0 is not enforced, so the report of the first waypoint cannot kill
    // the craft.
    if (waypoint > 0) {
        const LevelWaypointData* deadline = FindDeadlineAt(waypoint);
        const int survivors =
            deadline ? static_cast<int>(deadline->Enemies.size()) - deadline->DeadCount() : 0;
        if (survivors > 0) {
            // Recorded before Die, so that Player_OnDie finds a reason and does not replace it
            // with ShotDown. With 4 enemies and 3 dead at the deadline, it holds EnemiesEscaped
            // and 1. A craft already dead keeps its first cause.
            if (!craft->IsDie()) failure = {LevelFailure::Attribute::EnemiesEscaped, survivors};
            craft->Die();
        }
    }
    const LevelWaypointData* entry = FindActivatedAt(waypoint);
    if (entry && entry->Type == LevelWaypointData::MovementType::Fast)
        craft->FastMovement();
    else
        craft->DefaultMovement();
    // Relies on the agent's index already being the reported waypoint, because the lookup inside
    // asks the agent and does not use `e`.
    ActivateCurrentWaypointEnemies();
}

void Level::Agent_OnPathComplete(engine::Object*, const Waypoint::CameToPointEventArgs&) {
    // A craft flying on after completion, or one already shot down, decides nothing more.
    if (isCompleted) return;
    if (AllDead(enemies)) {
        LevelCompleted(CompletedLevelEventArgs(playerManager.Get(), Attibute::EnemiesDie));
        return;
    }
    // At least 1, since AllDead has just returned false: 5 enemies with 3 dead give 2 escaped.
    const auto alive =
        std::count_if(enemies.begin(), enemies.end(), [](const auto& enemy) { return !IsDead(enemy); });
    failure = {LevelFailure::Attribute::EnemiesEscaped, static_cast<int>(alive)};
    LevelFailed();
}

void Level::Player_OnDie(engine::Object*, const engine::EventArgs&) {
    // The death decides the outcome: no poll or path end may complete the level before it fails.
    isCompleted = true;
    if (failure.reason == LevelFailure::Attribute::None) failure.reason = LevelFailure::Attribute::ShotDown;
    ReturnCamera(MainCamera(), idleCameraLocalPosition, &Level::StartFailureDelay);
}

// Runs once the camera is back, so at normal speed LevelFailed comes 1 + 2 = 3 s after the death.
// The `true` passed below makes this delay ignore the time scale, while the one in ReturnCamera
// passes `false`.
void Level::StartFailureDelay() {
    const engine::Ref<Level> self(this);
    engine::Tween::DelayedCall(
        kFailureDelaySeconds,
        [self] {
            if (Level* level = self.Get(); level && !level->IsDestroyed()) level->LevelFailed();
        },
        true)
        .SetTarget(this)
        .SetName("Level.FailureDelay");
}

void Level::EnemyManager_OnDie(engine::Object*, const engine::EventArgs&) {
    const int waypoint = CurrentWaypointIndex();
    int total = 0;
    int dead = 0;
    for (const LevelWaypointData& entry : scenario) {
        // Keeps the entries that are open now, from their waking waypoint up to but not including
        // the deadline. At waypoint 2, an entry from 1 to 3 counts, while those from 3 to 5 or
        // from 1 to 2 do not. With none open both sums are 0 and the note is logged too.
        if (entry.ActivateWaypointId > waypoint || waypoint >= entry.DeactivateWaypointId) continue;
        total += static_cast<int>(entry.Enemies.size());
        dead += entry.DeadCount();
    }
    // A progress note only: the craft never waits at a waypoint.
    if (total == dead) engine::Log::Info("Move to next point");
}

void Level::RocketFire() {
    Kestrion::PlayerManager* craft = playerManager.Get();
    if (!craft) return;
    for (const auto& enemy : enemies) {
        // Also skips empty references, so the enemy can be dereferenced below. The return after
        // the first shot keeps it to one target per call.
        if (IsDead(enemy)) continue;
        craft->RocketFire(enemy->transform());
        return;
    }
}

} // namespace Orvanta::Kestrion
