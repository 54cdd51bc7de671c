/*
 * Adds the next-level button to the shared outcome view: the index is raised and saved before
 * RestartScene, which loads by the current level.
 */
#include "Kestrion/UILevelCompletedView.h"
#include "Kestrion/App.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

void UILevelCompletedView::Describe(engine::Fields& f) {
    UILevelOutcomeView::Describe(f);
    f.Method("ClickRestartButtonHandler", &UILevelCompletedView::ClickRestartButtonHandler);
}

void UILevelCompletedView::ClickRestartButtonHandler() {
    App::SetCurrentLevelIndex(App::CurrentLevelIndex() + 1);
    App::SaveData();
    RestartScene();
}

} // namespace Orvanta::Kestrion
