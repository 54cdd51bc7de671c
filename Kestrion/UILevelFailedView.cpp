#include "Kestrion/UILevelFailedView.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

void UILevelFailedView::Describe(engine::Fields& f) {
    UILevelOutcomeView::Describe(f);
    f.Method("ClickRestartButtonHandler", &UILevelFailedView::ClickRestartButtonHandler);
}

void UILevelFailedView::ClickRestartButtonHandler() {
    RestartScene();
}

} // namespace Orvanta::Kestrion
