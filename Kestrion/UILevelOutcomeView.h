#pragma once
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Kestrion {

class UIManager;

// What the level-completed and level-failed screens share: the title of the level just played, set
// each time the view is shown, and the game's UIManager, which their buttons ask to reload the scene.
class UILevelOutcomeView : public FrameworkUI::UIPanelView {
public:
    void Describe(engine::Fields& f) override;

    // The panel's set-up, then the game's UIManager of the owning screen.
    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

protected:
    void OnEnable() override;
    // Reloads the scene of the current level's type through the UIManager.
    void RestartScene();

    engine::Ref<engine::RichLabel> levelTitle;
    engine::Ref<UIManager> uiManager;
};

} // namespace Orvanta::Kestrion
