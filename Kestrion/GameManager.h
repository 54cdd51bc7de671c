#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"

namespace Orvanta::Kestrion {

class CompletedLevelEventArgs;
class Level;

// One per game scene. Its wake hook initialises the publisher's services; its first frame sets the
// target frame rate to 60, destroys the level authored in the scene (at the end of that frame),
// clones the current level's template (App::CurrentLevelData) at the origin, initialises the clone
// and re-raises the clone's outcome as the three static events below.
class GameManager : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    // Sender: the game manager; arguments: always EventArgs::Empty (the level's own are dropped).
    // They outlive scenes: listeners subscribe on enable and remove themselves on disable.
    static engine::EventHandler<> OnLevelStarted;
    static engine::EventHandler<> OnLevelCompleted;
    static engine::EventHandler<> OnLevelFailed;

    GameManager();

    void Describe(engine::Fields& f) override;

    // Starts the level (the main menu's play button). Nothing without a level.
    void StartGame();
    // Fires the craft's rocket (the gameplay screen's rocket button). Nothing without a level.
    void RocketFire();

    // The clone of the current level once the first frame has run (the authored one before);
    // nullptr when the current level has no template.
    Kestrion::Level* Level() const { return level.Get(); }

protected:
    void Wake() override;
    void FirstFrame() override;

private:
    void Level_OnStarted(engine::Object* sender, const engine::EventArgs& e);
    void Level_OnCompleted(engine::Object* sender, const CompletedLevelEventArgs& e);
    void Level_OnFailed(engine::Object* sender, const engine::EventArgs& e);

    engine::Ref<Kestrion::Level> level;
};

} // namespace Orvanta::Kestrion
