#pragma once
#include "Kestrion/Level.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Orvanta::Kestrion {

// A level of two games in a row. The first craft fights `enemies`, all woken at the start; when they
// are all dead (or the key A is pressed) the view flies over to the second craft — a copy of the
// first craft's camera travels to the second craft's camera for 1 s, then the second craft moves to
// the first point of its path for 6 s — and the second game fights enemiesForSecondPlayer. Only the
// second game's completion completes the level (OnCompleted once, 1 s later, while the second craft
// flies straight ahead at 5 units/s for 4 s); OnStarted is raised for each game. There is no
// failure: no waypoint rules, no path end, no reaction to a craft's death.
//
// PlayerManager() is the first craft during the first game, nullptr during the camera flight and
// the second craft from then on. Without a current craft, or between the games, the completion key
// and RocketFire do nothing and enemies find no craft to shoot at. First-group survivors (after a
// key completion) stop shooting at the hand-over. The completion key is a development shortcut: it
// acts only once SetCompletionKeyEnabled(true) was called (the game's --dev option).
//
// The second craft is hidden (its object inactive) from the enable hook until the hand-over. Its
// camera must be on an object marked active under its camera rig, so that Initialize finds it then.
class DoubleLevel : public Level {
public:
    static constexpr float kCameraFlightSeconds = 1;
    static constexpr float kMoveToPathSeconds = 6;
    static constexpr float kFinalFlightSeconds = 4;
    static constexpr float kFinalFlightSpeed = 5;

    DoubleLevel();

    // Whether the key A completes the current game; off unless the game runs for development.
    static void SetCompletionKeyEnabled(bool enabled) { completionKeyEnabled = enabled; }
    static bool IsCompletionKeyEnabled() { return completionKeyEnabled; }

    void Describe(engine::Fields& f) override;

    // The base Initialize (first craft, its camera idle, `enemies`), then the second craft's, then
    // every enemy of enemiesForSecondPlayer with this level.
    void Initialize() override;
    // The first craft becomes current and the first game starts.
    void StartGame() override;
    // The base rocket while a game is in play; between the games (and after them) nothing.
    void RocketFire() override;

    Kestrion::PlayerManager* FirstPlayer() const { return firstPlayer.Get(); }
    Kestrion::PlayerManager* SecondPlayer() const { return secondPlayer.Get(); }
    const std::vector<engine::Ref<EnemyManager>>& EnemiesForSecondPlayer() const {
        return enemiesForSecondPlayer;
    }
    engine::Transform* SecondPlayerStarted() const { return secondPlayerStarted.Get(); }
    // The camera that flew from the first craft to the second (inactive once there); nullptr before.
    engine::SceneObject* TransitionCamera() const { return transitionCamera.Get(); }

protected:
    // Input on for the first craft and off for the second; the second craft hidden, the first shown.
    // Subscribes to nothing.
    void OnEnable() override;
    void OnDisable() override {}
    // The completion key.
    void FrameTick() override;
    // The first craft's completion starts the hand-over, the second's completes the level; any
    // other craft's does nothing.
    void LevelCompleted(const CompletedLevelEventArgs& eventArgs) override;

    std::vector<engine::Ref<EnemyManager>> enemiesForSecondPlayer;
    engine::Vector3 secondIdleCameraLocalPosition;
    engine::Vector3 secondActiveCameraLocalPosition;
    engine::Ref<engine::Transform> secondPlayerStarted;

private:
    void StartFirstGame();
    void StartSecondGame();
    void HandOver();
    void SecondCameraArrived();
    void CompleteSecondGame(const CompletedLevelEventArgs& eventArgs);
    // Activates the current craft and every enemy of `enemies`, starts the poll, raises OnStarted.
    void BeginGame();

    engine::Ref<Kestrion::PlayerManager> firstPlayer;
    engine::Ref<Kestrion::PlayerManager> secondPlayer;
    engine::Ref<engine::SceneObject> transitionCamera;

    static inline bool completionKeyEnabled = false;
};

} // namespace Orvanta::Kestrion
