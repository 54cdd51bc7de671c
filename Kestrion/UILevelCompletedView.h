#pragma once
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Kestrion {

class UIManager;

// The level-completed screen on "LevelCompletedCanvas": the title of the level just played, set each
// time the view is shown, and a button that moves on to the next level.
class UILevelCompletedView : public FrameworkUI::UIPanelView {
public:
    void Describe(engine::Fields& f) override;

    // The panel's set-up, then the game's UIManager of the owning screen.
    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

    // Raises the level index by one (no upper bound: the catalogue repeats), saves the progress and
    // reloads the scene of the new current level's type.
    void ClickRestartButtonHandler();

protected:
    void OnEnable() override;

    engine::Ref<engine::RichLabel> levelTitle;
    engine::Ref<UIManager> uiManager;
};

} // namespace Orvanta::Kestrion
