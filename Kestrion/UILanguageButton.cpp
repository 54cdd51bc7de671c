/*
 * Connects a settings button to the language switch: Describe registers the press handler by name,
 * and the handler passes straight on to GameLanguage.
 */
#include "Kestrion/UILanguageButton.h"
#include "Kestrion/GameLanguage.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

UILanguageButton::UILanguageButton() {
    SetTicks(false, false);
}

void UILanguageButton::Describe(engine::Fields& f) {
    f.Method("ClickLanguageButtonHandler", &UILanguageButton::ClickLanguageButtonHandler);
}

void UILanguageButton::ClickLanguageButtonHandler() {
    GameLanguage::SelectNext();
}

} // namespace Orvanta::Kestrion
