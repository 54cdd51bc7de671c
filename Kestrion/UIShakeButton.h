#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class RichLabel;
} // namespace engine

namespace Orvanta::Lang {
class LanguageEventArgs;
}

namespace Orvanta::Kestrion {

// The settings popup's camera-shake switch: its `label` reads ON or OFF (in the current language) as
// GameSettings::CameraShake is, and a press flips the setting, which is kept with the others. While
// enabled it follows a change of language, so the popup's language button relabels it at once.
class UIShakeButton : public engine::Component {
public:
    UIShakeButton() { SetTicks(false, false); }

    void ClickShakeButtonHandler();
    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSetting();
    void Localizer_OnChangedLanguage(engine::Object* sender, const Lang::LanguageEventArgs& e);

    engine::Ref<engine::RichLabel> label;
};

} // namespace Orvanta::Kestrion
