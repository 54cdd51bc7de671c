#pragma once
#include "Kestrion/UILevelOutcomeView.h"

namespace Orvanta::Kestrion {

// The level-failed screen on "LevelFailedCanvas": the level's title and a button that plays the same
// level again.
class UILevelFailedView : public UILevelOutcomeView {
public:
    void Describe(engine::Fields& f) override;

    // Reloads the scene; the level index stays.
    void ClickRestartButtonHandler();
};

} // namespace Orvanta::Kestrion
