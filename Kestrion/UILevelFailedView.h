#pragma once
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Kestrion {

class UIManager;

// The level-failed screen on "LevelFailedCanvas": the title of the level just played, set each time
// the view is shown, and a button that plays the same level again.
class UILevelFailedView : public FrameworkUI::UIPanelView {
public:
    void Describe(engine::Fields& f) override;

    // The panel's set-up, then the game's UIManager of the owning screen.
    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

    // Reloads the scene; the level index stays.
    void ClickRestartButtonHandler();

protected:
    void OnEnable() override;

    engine::Ref<engine::RichLabel> levelTitle;
    engine::Ref<UIManager> uiManager;
};

} // namespace Orvanta::Kestrion
