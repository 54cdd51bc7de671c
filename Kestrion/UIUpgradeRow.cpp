/*
 * Dresses one shop row and answers taps that bought nothing. Refresh colours the button by whether
 * App's coins cover the price and remembers the level it last wrote in `shownLevel`. Buy_OnClick
 * compares that with the level now: a difference means UIShopView has just sold one, no difference
 * starts the shake. This works only if the shop's own click handler runs first.
 */
#include "Kestrion/UIUpgradeRow.h"
#include "Kestrion/App.h"
#include "Kestrion/UIShopView.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include <cmath>

namespace Orvanta::Kestrion {
namespace {

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeDistance = 14;

} // namespace

void UIUpgradeRow::Describe(engine::Fields& f) {
    f("upgrade", upgrade);
    f("buyButton", buyButton);
    f("buyImage", buyImage);
    f("buyEdge", buyEdge);
    f("detail", detail);
    f("affordableColor", affordableColor);
    f("greyedColor", greyedColor);
    f("affordableEdgeColor", affordableEdgeColor);
    f("greyedEdgeColor", greyedEdgeColor);
}

// Any kind other than RateOfFire is read as health.
int UIUpgradeRow::Level() const {
    return upgrade == UpgradeKind::RateOfFire ? App::RateOnFire() : App::Health();
}

long long UIUpgradeRow::Price() const {
    return UIShopView::Price(Level());
}

std::string UIUpgradeRow::DetailText(UpgradeKind kind, int level) {
    const bool rate = kind == UpgradeKind::RateOfFire;
    std::string text(Lang::Localizer::GetText("shop.level", "LEVEL"));
    text += ' ';
    text += std::to_string(level);
    text += " \u00B7 ";
    text += rate ? Lang::Localizer::GetText("shop.rateOfFire.effect", "-8 % COOLDOWN")
                 : Lang::Localizer::GetText("shop.health.effect", "+10 MAX HEALTH");
    return text;
}

void UIUpgradeRow::OnEnable() {
    App::OnChangedCoinsValue.Add<&UIUpgradeRow::App_OnChangedCoinsValue>(this);
    // OnDisable leaves the click listener in place, so `listening` keeps a second enabling from
    // adding it again, which would run Buy_OnClick twice per tap. The rest position is likewise
    // taken just once.
    if (FrameworkUI::UIButton* button = buyButton.Get(); button && !listening) {
        // After the shop's own call: by then a purchase that the coins covered has happened.
        button->OnClick().AddListener<&UIUpgradeRow::Buy_OnClick>(this);
        buttonRest = button->transform().localPosition();
        listening = true;
    }
    // Forgets the level shown, so that Refresh writes the detail line again, in a language that
    // may have changed meanwhile.
    shownLevel = -1;
    Refresh();
}

void UIUpgradeRow::OnDisable() {
    App::OnChangedCoinsValue.Remove<&UIUpgradeRow::App_OnChangedCoinsValue>(this);
    shake.Kill();
    // A shake cut off midway would leave the button off its place.
    if (FrameworkUI::UIButton* button = buyButton.Get()) button->transform().SetLocalPosition(buttonRest);
}

void UIUpgradeRow::App_OnChangedCoinsValue(int) {
    Refresh();
}

void UIUpgradeRow::Refresh() {
    const int level = Level();
    // The same comparison as in UIShopView::Buy: with exactly the price in coins the button is not
    // greyed and the sale goes through.
    greyed = App::Coins() < Price();
    if (engine::Image* image = buyImage.Get()) image->SetColor(greyed ? greyedColor : affordableColor);
    if (engine::Image* edge = buyEdge.Get()) edge->SetColor(greyed ? greyedEdgeColor : affordableEdgeColor);
    // The colours above depend on the coins and are set on each call; the text depends on the
    // level and is rebuilt only when that changes.
    if (level == shownLevel) return;
    shownLevel = level;
    if (engine::RichLabel* label = detail.Get()) label->SetText(DetailText(upgrade, level));
}

void UIUpgradeRow::Buy_OnClick() {
    // Must be taken before Refresh, which overwrites `shownLevel` with the current level.
    const bool bought = Level() != shownLevel;
    Refresh();
    if (bought) return;
    FrameworkUI::UIButton* button = buyButton.Get();
    if (!button) return;
    shake.Kill();
    engine::Transform& moved = button->transform();
    // The stored rest position is used, not the current one, so a tap during a shake does not
    // shift the button for good.
    const engine::Vector3 rest = buttonRest;
    shake = engine::Tween::Float(
                button, [] { return 1.0f; },
                [&moved, rest](float left) {
                    // Side to side, three times, dying away.
                    const float t = 1 - left;
                    // `left` runs from 1 to 0, so the sine passes through three full turns while
                    // its reach shrinks. At t = 1/12 the sine is 1 and the offset 14 × 11/12,
                    // about 12.8; at the end `left` is 0 and the button is exactly at rest.
                    moved.SetLocalPosition(
                        rest + engine::Vector3(std::sin(t * 6 * 3.14159265f) * kShakeDistance * left, 0, 0));
                },
                0.0f, kShakeSeconds)
                .SetEase(engine::Ease::Linear);
}

} // namespace Orvanta::Kestrion
