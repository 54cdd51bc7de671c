#pragma once
#include "Kestrion/UILevelOutcomeView.h"

namespace Orvanta::Kestrion {

// The level-completed screen on "LevelCompletedCanvas": the level's title and a button that moves on
// to the next level.
class UILevelCompletedView : public UILevelOutcomeView {
public:
    void Describe(engine::Fields& f) override;

    // Raises the level index by one (no upper bound: the catalogue repeats), saves the progress and
    // reloads the scene of the new current level's type.
    void ClickRestartButtonHandler();
};

} // namespace Orvanta::Kestrion
