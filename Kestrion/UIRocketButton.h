#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

namespace Orvanta::Kestrion {

// The gameplay screen's rocket button with its cooldown: a press fires (the screen manager's
// RocketFire) only when the craft's rocket gun has cooled down (its Cooldown, in game seconds, from the last
// rocket), and then starts the cooldown again. While cooling down `cooldownFill` (a filled Radial360
// image over the button) shows the time still to wait, shrinking to nothing, and `icon` is dimmed.
class UIRocketButton : public engine::Component {
public:
    // The icon's tint while cooling down.
    engine::Color dimColor{1, 1, 1, 0.35f};

    // Bound to the button: fires unless cooling down.
    void ClickRocketButtonHandler();
    bool IsCoolingDown() const;
    // Cooldown still to wait, 0..1 of the whole.
    float CooldownLeft() const;

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void FrameTick() override;

private:
    float Cooldown() const;

    engine::Ref<engine::Image> cooldownFill;
    engine::Ref<engine::Image> icon;
    double readyAt = 0;
    double cooldownSeconds = 0;
};

} // namespace Orvanta::Kestrion
