#include "Kestrion/UILevelCompletedView.h"
#include "Kestrion/App.h"
#include "Kestrion/UIManager.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

void UILevelCompletedView::Describe(engine::Fields& f) {
    UIPanelView::Describe(f);
    f("levelTitle", levelTitle);
    f.Method("ClickRestartButtonHandler", &UILevelCompletedView::ClickRestartButtonHandler);
}

void UILevelCompletedView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    UIPanelView::Initialize(uiCanvas);
    uiManager = UIManager::Of(*this);
}

void UILevelCompletedView::OnEnable() {
    UIManager::ShowLevelTitle(levelTitle.Get());
}

void UILevelCompletedView::ClickRestartButtonHandler() {
    App::SetCurrentLevelIndex(App::CurrentLevelIndex() + 1);
    App::SaveData();
    if (UIManager* manager = uiManager.Get()) manager->ClickRestartSceneButtonHandler();
}

} // namespace Orvanta::Kestrion
