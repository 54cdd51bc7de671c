#include "Kestrion/UILevelFailedView.h"
#include "Kestrion/UIManager.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

void UILevelFailedView::Describe(engine::Fields& f) {
    UIPanelView::Describe(f);
    f("levelTitle", levelTitle);
    f.Method("ClickRestartButtonHandler", &UILevelFailedView::ClickRestartButtonHandler);
}

void UILevelFailedView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    UIPanelView::Initialize(uiCanvas);
    uiManager = UIManager::Of(*this);
}

void UILevelFailedView::OnEnable() {
    UIManager::ShowLevelTitle(levelTitle.Get());
}

void UILevelFailedView::ClickRestartButtonHandler() {
    if (UIManager* manager = uiManager.Get()) manager->ClickRestartSceneButtonHandler();
}

} // namespace Orvanta::Kestrion
