/*
 * Runs the main menu's buttons through the UIManager found in Initialize: play goes on to its
 * GameManager, shop to its ShowShop. Enabling the view refreshes the title and rearms the play
 * button.
 */
#include "Kestrion/UIMainMenuView.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/UIManager.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

void UIMainMenuView::Describe(engine::Fields& f) {
    UIPanelView::Describe(f);
    f("levelTitle", levelTitle);
    f.Method("PlayGameButtonHandler", &UIMainMenuView::PlayGameButtonHandler);
    f.Method("ClickShopButtonHandler", &UIMainMenuView::ClickShopButtonHandler);
}

void UIMainMenuView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    UIPanelView::Initialize(uiCanvas);
    uiManager = UIManager::Of(*this);
}

void UIMainMenuView::OnEnable() {
    gameStarted = false;
    UIManager::ShowLevelTitle(levelTitle.Get());
}

void UIMainMenuView::PlayGameButtonHandler() {
    if (gameStarted) return;
    GameManager* gameManager = uiManager ? uiManager->GameManager() : nullptr;
    if (!gameManager) {
        engine::Log::Error("UIMainMenuView: no game manager to start the level with");
        return;
    }
    // Set only once a manager is found, so a failed press can be repeated, and before StartGame,
    // so a press arriving during that call is ignored.
    gameStarted = true;
    gameManager->StartGame();
}

void UIMainMenuView::ClickShopButtonHandler() {
    if (UIManager* manager = uiManager.Get()) manager->ShowShop();
}

} // namespace Orvanta::Kestrion
