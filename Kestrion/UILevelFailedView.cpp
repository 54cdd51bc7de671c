/*
 * Adds a failure line and a retry button to the shared outcome view. Each time it is enabled, it
 * reaches the level through the UIManager and turns that level's failure into text with
 * ReasonText.
 */
#include "Kestrion/UILevelFailedView.h"
#include "Kestrion/GameLanguage.h"
#include "Kestrion/Level.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

void UILevelFailedView::Describe(engine::Fields& f) {
    UILevelOutcomeView::Describe(f);
    f("reason", reason);
    f.Method("ClickRestartButtonHandler", &UILevelFailedView::ClickRestartButtonHandler);
}

void UILevelFailedView::ClickRestartButtonHandler() {
    RestartScene();
}

std::string UILevelFailedView::ReasonText(const LevelFailure& failure) {
    using Attribute = LevelFailure::Attribute;
    if (failure.reason == Attribute::ShotDown)
        return std::string(Lang::Localizer::GetText("failed.shotDown", "SHOT DOWN"));
    if (failure.reason != Attribute::EnemiesEscaped) return {};
    return GameLanguage::CountText(failure.escaped, "failed.escaped", "{0} ENEMY ESCAPED",
                                   "{0} ENEMIES ESCAPED");
}

void UILevelFailedView::OnEnable() {
    // The base call sets the level title; without it this override would leave the title unset.
    UILevelOutcomeView::OnEnable();
    engine::RichLabel* label = reason.Get();
    const UIManager* manager = uiManager.Get();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    // With no manager or level the line is cleared, so a reason from an earlier showing does not
    // stay.
    if (label) label->SetText(level ? ReasonText(level->Failure()) : std::string());
}

} // namespace Orvanta::Kestrion
