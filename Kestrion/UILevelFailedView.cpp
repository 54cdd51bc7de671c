#include "Kestrion/UILevelFailedView.h"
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
    const bool one = failure.escaped == 1;
    std::string text(one ? Lang::Localizer::GetText("failed.escaped.one", "{0} ENEMY ESCAPED")
                         : Lang::Localizer::GetText("failed.escaped.many", "{0} ENEMIES ESCAPED"));
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(failure.escaped));
    return text;
}

void UILevelFailedView::OnEnable() {
    UILevelOutcomeView::OnEnable();
    engine::RichLabel* label = reason.Get();
    const UIManager* manager = uiManager.Get();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (label) label->SetText(level ? ReasonText(level->Failure()) : std::string());
}

} // namespace Orvanta::Kestrion
