#pragma once
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RichLabel;
} // namespace engine

namespace Orvanta::Kestrion {

class UIManager;

// The shop popup on "ShopCanvas": two upgrades, rate of fire and health, each with a level kept by
// App, a price of 50 × level + 100 coins on its buy button and a bar filled to level ÷ 10 (full from
// level 10 on). Each time the view is shown the bars jump to their levels and the labels show the
// prices. A purchase that the coins cover takes the price, raises the level, shows the next price,
// animates the bar (1 s for rate of fire, 0.3 s for health) and saves the progress; otherwise
// nothing happens. There is no highest level.
class UIShopView : public FrameworkUI::UIPopupView {
public:
    static constexpr float kRateOnFireBarSeconds = 1;
    static constexpr float kHealthBarSeconds = 0.3f;

    // Coins asked for the level after `level` (wider than int, so no level can overflow it).
    static long long Price(int level);
    // The bar's fill for `level`: level ÷ 10, limited to 0..1.
    static float BarFill(int level);

    void Describe(engine::Fields& f) override;

    // The popup's set-up, then the game's UIManager of the owning screen.
    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

    void ClickBuyRateOnFireButtonHandler();
    void ClickBuyHealthButtonHandler();
    // Hides the shop.
    void ClickCloseButtonHandler();

protected:
    void OnEnable() override;

    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::Image> rateOnFireProgressValue;
    engine::Ref<engine::Image> healthProgressValue;
    engine::Ref<engine::RichLabel> rateOnFireBuyButtonText;
    engine::Ref<engine::RichLabel> healthBuyButtonText;

private:
    // One upgrade's level in App, its bar, its price label and its bar animation.
    struct Upgrade {
        int (*level)();
        void (*setLevel)(int);
        engine::Ref<engine::Image> UIShopView::*bar;
        engine::Ref<engine::RichLabel> UIShopView::*priceLabel;
        engine::Tween UIShopView::*barTween;
        float barSeconds;
    };
    static const Upgrade kRateOnFire;
    static const Upgrade kHealth;

    void ShowUpgrade(const Upgrade& upgrade);
    void Buy(const Upgrade& upgrade);
    void ShowPrice(const Upgrade& upgrade, int level);

    engine::Tween rateOnFireBarTween;
    engine::Tween healthBarTween;
};

} // namespace Orvanta::Kestrion
