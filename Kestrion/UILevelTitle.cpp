/*
 * Looks the label up once in Wake, then rewrites its title on enabling and on each language
 * change.
 */
#include "Kestrion/UILevelTitle.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

UILevelTitle::UILevelTitle() {
    SetTicks(false, false);
}

void UILevelTitle::Wake() {
    label = GetComponent<engine::RichLabel>();
}

void UILevelTitle::OnEnable() {
    // Written on every enable because a language change while disabled is not heard: OnDisable
    // removes the handler.
    UIManager::ShowLevelTitle(label.Get());
    Lang::Localizer::OnChangedLanguage.Add<&UILevelTitle::Localizer_OnChangedLanguage>(this);
}

void UILevelTitle::OnDisable() {
    Lang::Localizer::OnChangedLanguage.Remove<&UILevelTitle::Localizer_OnChangedLanguage>(this);
}

void UILevelTitle::Localizer_OnChangedLanguage(engine::Object*, const Lang::LanguageEventArgs&) {
    UIManager::ShowLevelTitle(label.Get());
}

} // namespace Orvanta::Kestrion
