#pragma once
#include "Kestrion/CompletedLevelEventArgs.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/LevelWaypointData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include <vector>

namespace engine {
class Camera;
}

namespace Orvanta::Waypoint {
class CameToPointEventArgs;
class WaypointSimpleAgent;
} // namespace Orvanta::Waypoint

namespace Orvanta::Kestrion {

// The root of a level template: the player's craft, the enemies that decide the outcome, the camera
// positions and the scenario that wakes groups of enemies along the craft's path.
//
// Life: Initialize (once, by the game manager) → StartGame → one outcome. The level completes when
// the once-per-second poll finds every enemy of `enemies` dead, or when the craft's path ends with all
// of them dead; it fails when the path ends with one alive, or 3 s after the craft dies. OnStarted is
// raised at the start, OnFailed at once on failure, OnCompleted 1 s after completion (once the camera
// is back at its idle position and left behind). Once the level has an outcome — the craft's death
// counts as one — later path ends and polls change nothing.
//
// While enabled it listens to its craft's agent (waypoints, path end), the craft's death and every
// enemy's death. Along the path, at waypoint k: the first scenario entry whose deadline is k kills the
// craft if one of its enemies lives; the first entry waking at k sets the speed of the next stretch
// (kFastSpeed for Fast, else the craft's own) and wakes its enemies.
//
// Enemies initialised by a level shoot at its CurrentCraft.
// Why a level failed, for the failed screen: the craft was shot down, or enemies escaped (the survivors
// of the group whose deadline was missed, or of the level when its path ended with enemies alive).
struct LevelFailure {
    enum class Attribute { None, ShotDown, EnemiesEscaped };
    Attribute reason = Attribute::None;
    int escaped = 0;
};

class Level : public engine::Component, public EnemyManager::LevelLink {
public:
    static constexpr double kPollSeconds = 1;
    static constexpr float kCameraToActiveSeconds = 2;
    static constexpr float kCameraToIdleSeconds = 1;
    // After the camera has returned on the craft's death, unaffected by the time scale.
    static constexpr float kFailureDelaySeconds = 2;

    Level();

    void Describe(engine::Fields& f) override;

    // Prepares the craft (weapons, camera), puts its camera at idleCameraLocalPosition and
    // initialises every enemy of `enemies` with this level (full health, bar hidden, half size).
    virtual void Initialize();
    // Starts play: the camera moves to activeCameraLocalPosition over 2 s, the craft is activated
    // (its agent plays), the enemies listed for the craft's current waypoint wake, the poll starts,
    // OnStarted is raised, and every FirePlane of the level's active objects starts flying.
    virtual void StartGame();
    // The craft's rocket gun fires at the first enemy of `enemies` that is not dead, awake or not.
    // Nothing when all are dead or the level has no current craft.
    virtual void RocketFire();

    // The current craft; nullptr when there is none.
    Kestrion::PlayerManager* PlayerManager() const { return playerManager.Get(); }
    // The current craft's camera; nullptr without one.
    engine::Camera* MainCamera() const;
    bool IsCompleted() const { return isCompleted; }
    const std::vector<engine::Ref<EnemyManager>>& Enemies() const { return enemies; }
    const std::vector<LevelWaypointData>& Scenario() const { return scenario; }
    // The group the player must destroy first: of the entries whose enemies have woken and still have
    // a survivor, the one whose deadline comes next along the path (ahead of the craft's waypoint).
    // nullptr when there is none (or the level has an outcome).
    const LevelWaypointData* NextDeadline() const;
    // Whether the entry's group still counts: it has a survivor and its deadline lies ahead.
    bool IsLive(const LevelWaypointData& entry) const;
    // The craft's current waypoint; 0 without a craft or agent.
    int CurrentWaypointIndex() const;
    // Set when the outcome became a failure (the first cause counts); None until then.
    const LevelFailure& Failure() const { return failure; }

    Kestrion::PlayerManager* CurrentCraft() const override { return PlayerManager(); }

    // Sender: the level.
    engine::EventHandler<> OnStarted;
    engine::EventHandler<CompletedLevelEventArgs> OnCompleted;
    engine::EventHandler<> OnFailed;

protected:
    // Subscribes to the craft's agent (path end through the virtual slot, then waypoints), the
    // craft's death and EnemyManager::OnDie; the disable hook removes the same handlers.
    void OnEnable() override;
    void OnDisable() override;

    // The craft's agent reported the last waypoint of its path.
    virtual void Agent_OnPathComplete(engine::Object* sender, const Waypoint::CameToPointEventArgs& e);
    // isCompleted, the craft stopped, OnFailed.
    virtual void LevelFailed();
    // isCompleted, the craft flies on (agent kept moving), the camera returns to its idle position
    // over 1 s and is detached there, then OnCompleted with `eventArgs`.
    virtual void LevelCompleted(const CompletedLevelEventArgs& eventArgs);

    // Every second until the level has an outcome: completes it when every enemy of `enemies` is dead
    // (an empty array counts as all dead).
    engine::Routine Co_Finished();
    // Starts Co_Finished, stopping one still running from an earlier game.
    void StartPolling();
    void Invoke_OnStarted();
    void Invoke_OnCompleted(const CompletedLevelEventArgs& args);

    // Tweens `camera`'s local position to `localPosition` over 1 s (Linear), detaches it there keeping
    // its world pose, then calls `then` on this level. Without a camera, `then` follows 1 s later.
    void ReturnCamera(engine::Camera* camera, engine::Vector3 localPosition, void (Level::*then)());
    // Invoke_OnCompleted with the arguments kept by the last completion.
    void RaisePendingCompletion();
    void SetPendingCompletion(const CompletedLevelEventArgs& args) { pendingCompletion = args; }

    static bool IsDead(const engine::Ref<EnemyManager>& enemy);
    static bool AllDead(const std::vector<engine::Ref<EnemyManager>>& group);

    engine::Ref<Kestrion::PlayerManager> playerManager;
    std::vector<engine::Ref<EnemyManager>> enemies;
    engine::Vector3 idleCameraLocalPosition;
    engine::Vector3 activeCameraLocalPosition;
    std::vector<LevelWaypointData> scenario;
    bool isCompleted = false;
    LevelFailure failure;

private:
    void ActivateCurrentWaypointEnemies();
    void EnemyManager_OnDie(engine::Object* sender, const engine::EventArgs& e);
    void Agent_OnWaypointComplete(engine::Object* sender, const Waypoint::CameToPointEventArgs& e);
    void Player_OnDie(engine::Object* sender, const engine::EventArgs& e);
    void StartFailureDelay();

    Waypoint::WaypointSimpleAgent* Agent() const;
    const LevelWaypointData* FindActivatedAt(int waypoint) const;
    const LevelWaypointData* FindDeadlineAt(int waypoint) const;

    CompletedLevelEventArgs pendingCompletion;
    engine::RoutineHandle finishedRoutine;
};

} // namespace Orvanta::Kestrion
