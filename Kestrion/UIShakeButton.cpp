/*
 * Shows the camera-shake setting as a word and flips it on a press. The component holds no copy of
 * the setting: ShowSetting reads GameSettings each time, whether called on enabling, after a press
 * or on a change of language.
 */
#include "Kestrion/UIShakeButton.h"
#include "Kestrion/GameSettings.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"
#include <string>

namespace Orvanta::Kestrion {

void UIShakeButton::Describe(engine::Fields& f) {
    f("label", label);
    f.Method("ClickShakeButtonHandler", &UIShakeButton::ClickShakeButtonHandler);
}

void UIShakeButton::ClickShakeButtonHandler() {
    GameSettings::SetCameraShake(!GameSettings::CameraShake());
    ShowSetting();
}

void UIShakeButton::OnEnable() {
    Lang::Localizer::OnChangedLanguage.Add<&UIShakeButton::Localizer_OnChangedLanguage>(this);
    // The setting or the language may have changed while this was disabled and not subscribed, so
    // the label is written afresh.
    ShowSetting();
}

void UIShakeButton::OnDisable() {
    Lang::Localizer::OnChangedLanguage.Remove<&UIShakeButton::Localizer_OnChangedLanguage>(this);
}

void UIShakeButton::Localizer_OnChangedLanguage(engine::Object*, const Lang::LanguageEventArgs&) {
    ShowSetting();
}

void UIShakeButton::ShowSetting() {
    if (engine::RichLabel* text = label.Get())
        text->SetText(std::string(GameSettings::CameraShake()
                                      ? Lang::Localizer::GetText("settings.on", "ON")
                                      : Lang::Localizer::GetText("settings.off", "OFF")));
}

} // namespace Orvanta::Kestrion
