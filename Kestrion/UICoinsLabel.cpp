/*
 * Shows the coin total by listening to App instead of asking every frame. Enabling adds the
 * handler and then calls it once with the current total, since changes made while disabled were
 * not heard; disabling removes it.
 */
#include "Kestrion/UICoinsLabel.h"
#include "Kestrion/App.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include <charconv>

namespace Orvanta::Kestrion {

UICoinsLabel::UICoinsLabel() {
    SetTicks(false, false);
}

void UICoinsLabel::Describe(engine::Fields& f) {
    f("_gemsIcon", _gemsIcon);
    f("_gemsValue", _gemsValue);
}

engine::Vector3 UICoinsLabel::IconPosition() const {
    const engine::Image* icon = _gemsIcon.Get();
    return icon ? icon->transform().position() : engine::Vector3();
}

void UICoinsLabel::OnEnable() {
    App::OnChangedCoinsValue.Add<&UICoinsLabel::App_OnChangedCoinsValue>(this);
    App_OnChangedCoinsValue(App::Coins());
}

void UICoinsLabel::OnDisable() {
    App::OnChangedCoinsValue.Remove<&UICoinsLabel::App_OnChangedCoinsValue>(this);
}

void UICoinsLabel::App_OnChangedCoinsValue(int coins) {
    engine::RichLabel* label = _gemsValue.Get();
    if (!label) return;
    // Formatted in place: a kill during play must not allocate.
    char digits[12];
    // Twelve characters are enough for a 32-bit int, as -2147483648 takes 11. No terminator is
    // written, so the end pointer marks the length.
    const auto written = std::to_chars(digits, digits + sizeof digits, coins);
    label->SetText(std::string(digits, written.ptr));
}

} // namespace Orvanta::Kestrion
