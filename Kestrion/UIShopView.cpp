/*
 * Sells two upgrades through one set of methods. Each upgrade is a constant record of App
 * accessors and pointers to this view's members, so ShowUpgrade, Buy and ShowPrice never ask which
 * one they handle. Levels and coins live in App; the view keeps only the widgets and the running
 * bar tweens.
 */
#include "Kestrion/UIShopView.h"
#include "Kestrion/App.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/Helpers.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiTween.h"
#include <string>

namespace Orvanta::Kestrion {

// The values follow the field order of Upgrade: getter, setter, bar, price label, tween, seconds.
// The member pointers are applied to a view with `this->*`, so the record itself belongs to no
// instance.
const UIShopView::Upgrade UIShopView::kRateOnFire{&App::RateOnFire,
                                                  &App::SetRateOnFire,
                                                  &UIShopView::rateOnFireProgressValue,
                                                  &UIShopView::rateOnFireBuyButtonText,
                                                  &UIShopView::rateOnFireBarTween,
                                                  kRateOnFireBarSeconds};
const UIShopView::Upgrade UIShopView::kHealth{&App::Health,
                                              &App::SetHealth,
                                              &UIShopView::healthProgressValue,
                                              &UIShopView::healthBuyButtonText,
                                              &UIShopView::healthBarTween,
                                              kHealthBarSeconds};

long long UIShopView::Price(int level) {
    // The 50LL makes the whole sum long long before it can overflow. Level 0 costs 100, level 3
    // costs 250.
    return 50LL * level + 100;
}

float UIShopView::BarFill(int level) {
    // Maps 0..10 onto 0..1, so level 4 gives 0.4; level 13 would give 1.3 and is clamped to 1.
    return engine::Mathf::Clamp01(Helpers::ToAnotherSystemValue(static_cast<float>(level), 0, 10, 0, 1));
}

void UIShopView::Describe(engine::Fields& f) {
    UIPopupView::Describe(f);
    f("rateOnFireProgressValue", rateOnFireProgressValue);
    f("healthProgressValue", healthProgressValue);
    f("rateOnFireBuyButtonText", rateOnFireBuyButtonText);
    f("healthBuyButtonText", healthBuyButtonText);
    f.Method("ClickBuyRateOnFireButtonHandler", &UIShopView::ClickBuyRateOnFireButtonHandler);
    f.Method("ClickBuyHealthButtonHandler", &UIShopView::ClickBuyHealthButtonHandler);
    f.Method("ClickCloseButtonHandler", &UIShopView::ClickCloseButtonHandler);
}

void UIShopView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    UIPopupView::Initialize(uiCanvas);
    uiManager = UIManager::Of(*this);
}

void UIShopView::OnEnable() {
    ShowUpgrade(kRateOnFire);
    ShowUpgrade(kHealth);
}

void UIShopView::ClickBuyRateOnFireButtonHandler() {
    Buy(kRateOnFire);
}

void UIShopView::ClickBuyHealthButtonHandler() {
    Buy(kHealth);
}

void UIShopView::ClickCloseButtonHandler() {
    Hide();
}

void UIShopView::ShowUpgrade(const Upgrade& upgrade) {
    // A bar still animating from a purchase before the shop closed jumps to its level too.
    (this->*upgrade.barTween).Kill();
    const int level = upgrade.level();
    if (engine::Image* bar = (this->*upgrade.bar).Get()) bar->SetFillAmount(BarFill(level));
    ShowPrice(upgrade, level);
}

// With 250 coins at level 2 the price is 200: 50 coins remain, the level becomes 3, the label
// shows 250 and the bar heads for 0.3. Coins equal to the price are enough.
void UIShopView::Buy(const Upgrade& upgrade) {
    const int level = upgrade.level();
    const long long price = Price(level);
    if (App::Coins() < price) return;
    // The coins go before the level rises, and UIUpgradeRow depends on it. Should its coin
    // listener run inside this call, it still reads the old level, so its click handler can
    // afterwards tell a purchase by the changed level.
    App::AddCoins(-price);
    upgrade.setLevel(level + 1);
    ShowPrice(upgrade, level + 1);
    if (engine::Image* bar = (this->*upgrade.bar).Get()) {
        engine::Tween& barTween = this->*upgrade.barTween;
        // A quick second purchase would otherwise leave two tweens driving the same bar.
        barTween.Kill();
        barTween = engine::UiTween::FillAmount(*bar, BarFill(level + 1), upgrade.barSeconds);
    }
    // Saved last, once both the coins and the level have their new values, and also when there is
    // no bar to animate.
    App::SaveData();
}

void UIShopView::ShowPrice(const Upgrade& upgrade, int level) {
    if (engine::RichLabel* label = (this->*upgrade.priceLabel).Get())
        label->SetText(std::to_string(Price(level)));
}

} // namespace Orvanta::Kestrion
