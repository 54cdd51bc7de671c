/*
 * Runs a rocket button's cooldown display from two stored values, the time it ends and its full
 * length. A press fires through UIManager, then sets both from the gun's remaining cooldown;
 * FrameTick turns them into a fill amount and an icon tint.
 */
#include "Kestrion/UIRocketButton.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UIManager.h"
#include "Kestrion/Weapon.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include <algorithm>

namespace Orvanta::Kestrion {

void UIRocketButton::Describe(engine::Fields& f) {
    f("cooldownFill", cooldownFill);
    f("icon", icon);
    f("dimColor", dimColor);
    f.Method("ClickRocketButtonHandler", &UIRocketButton::ClickRocketButtonHandler);
}

// A missing link anywhere from the manager to the gun gives 0, which leaves the button ready at
// once.
float UIRocketButton::Cooldown() const {
    const UIManager* manager = GetComponentInParent<UIManager>();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    const PlayerManager* craft = level ? level->PlayerManager() : nullptr;
    const Weapon* gun = craft ? craft->RocketGun() : nullptr;
    return gun ? std::max(0.0f, gun->Cooldown()) : 0;
}

bool UIRocketButton::IsCoolingDown() const {
    return engine::Time::time() < readyAt;
}

float UIRocketButton::CooldownLeft() const {
    if (!IsCoolingDown() || cooldownSeconds <= 0) return 0;
    // With a cooldown of 2 s and 0.5 s to go this gives 0.25.
    return static_cast<float>(std::clamp((readyAt - engine::Time::time()) / cooldownSeconds, 0.0, 1.0));
}

void UIRocketButton::ClickRocketButtonHandler() {
    UIManager* manager = GetComponentInParent<UIManager>();
    if (!manager || IsCoolingDown()) return;
    manager->RocketFire();
    // Read after the shot, so that a wait started by this rocket is the one measured.
    cooldownSeconds = Cooldown();
    readyAt = engine::Time::time() + cooldownSeconds;
    // Redraws now, so the button does not look ready until the next tick.
    FrameTick();
}

void UIRocketButton::OnEnable() {
    FrameTick();
}

void UIRocketButton::FrameTick() {
    const float left = CooldownLeft();
    if (engine::Image* fill = cooldownFill.Get()) fill->SetFillAmount(left);
    if (engine::Image* image = icon.Get()) image->SetColor(left > 0 ? dimColor : engine::Color(1, 1, 1, 1));
}

} // namespace Orvanta::Kestrion
