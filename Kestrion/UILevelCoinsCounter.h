#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include <string>

namespace engine {
class RichLabel;
}

namespace Orvanta::Kestrion {

// Counts the coins earned in the level up on the level-completed screen. It sits on an object that
// stays active through the level (the UI root): it notes the coins when the level starts, and once
// the level has completed and `label` shows, counts from 0 to the coins earned since over `duration`
// seconds, written through `format`.
class UILevelCoinsCounter : public engine::Component {
public:
    UILevelCoinsCounter();

    engine::Ref<engine::RichLabel> label;
    float duration = 1;
    std::string format = "+{0:N0}";

    // Coins earned since the level started (0 before it started).
    int EarnedCoins() const;

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameManager_OnLevelStarted(engine::Object* sender, const engine::EventArgs& e);
    void GameManager_OnLevelCompleted(engine::Object* sender, const engine::EventArgs& e);
    engine::Routine Co_CountWhenShown();
    static bool LabelShown(void* self);

    int coinsAtStart = 0;
    bool started = false;
    engine::RoutineHandle counting;
};

} // namespace Orvanta::Kestrion
