#pragma once
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Kestrion {

class UIManager;

// The main menu on "MainMenuCanvas": the current level's title ("LEVEL 01"), set each time the view
// is shown, a play button and a shop button.
class UIMainMenuView : public FrameworkUI::UIPanelView {
public:
    void Describe(engine::Fields& f) override;

    // The panel's set-up, then the game's UIManager of the owning screen.
    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

    // Starts the level; the level's start then switches the screens. Only the first press while the
    // menu shows counts, so a second tap during the menu's hide does not start the level again.
    void PlayGameButtonHandler();
    // Shows the shop over the menu.
    void ClickShopButtonHandler();

protected:
    void OnEnable() override;

    engine::Ref<engine::RichLabel> levelTitle;
    engine::Ref<UIManager> uiManager;

private:
    bool gameStarted = false;
};

} // namespace Orvanta::Kestrion
