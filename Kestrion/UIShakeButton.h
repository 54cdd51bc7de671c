#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Kestrion {

// The settings popup's camera-shake switch: its `label` reads ON or OFF (in the current language) as
// GameSettings::CameraShake is, and a press flips the setting, which is kept with the others.
class UIShakeButton : public engine::Component {
public:
    UIShakeButton() { SetTicks(false, false); }

    void ClickShakeButtonHandler();
    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override { ShowSetting(); }

private:
    void ShowSetting();

    engine::Ref<engine::RichLabel> label;
};

} // namespace Orvanta::Kestrion
