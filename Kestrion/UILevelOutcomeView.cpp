/*
 * Gives both outcome screens one route to the UIManager, looked up in Initialize and used by
 * RestartScene. Without a manager the title is still set, as ShowLevelTitle is static, but a
 * restart does nothing.
 */
#include "Kestrion/UILevelOutcomeView.h"
#include "Kestrion/UIManager.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

void UILevelOutcomeView::Describe(engine::Fields& f) {
    UIPanelView::Describe(f);
    f("levelTitle", levelTitle);
}

void UILevelOutcomeView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    UIPanelView::Initialize(uiCanvas);
    uiManager = UIManager::Of(*this);
}

void UILevelOutcomeView::OnEnable() {
    UIManager::ShowLevelTitle(levelTitle.Get());
}

void UILevelOutcomeView::RestartScene() {
    if (UIManager* manager = uiManager.Get()) manager->ClickRestartSceneButtonHandler();
}

} // namespace Orvanta::Kestrion
