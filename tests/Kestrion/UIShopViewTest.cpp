/*
 * Checks the shop: prices, purchases, the two level bars and the greying of what the player cannot
 * afford. OpenShop sets coins and levels, starts the scene and enters through the menu button.
 * Purchases then go through a click on the row or straight to the shop's handlers. Coins, levels
 * and the saved record change within the call, while the bars catch up over stepped frames, so
 * tests that read a bar must first step past its animation.
 */
#include "Kestrion/UIShopView.h"

#include "Kestrion/UIMainMenuView.h"
#include "Kestrion/UIUpgradeRow.h"
#include "engine/ui/Image.h"
#include "tests/Kestrion/ScreensTestSupport.h"

namespace Orvanta::Kestrion {
namespace {

using screens_test::ScreensTest;

constexpr const char* kContent = "ShopCanvas/Root/Shop/Content";

class UIShopViewTest : public ScreensTest {
protected:
    // The game scene's main menu with the shop opened from its button.
    void OpenShop(int coins, int rateOnFire, int health) {
        // The levels are set before the scene starts and the shop opens, so prices and bars can be
        // checked without stepping a frame.
        App::SetCoins(coins);
        App::SetRateOnFire(rateOnFire);
        App::SetHealth(health);
        StartScene();
        Click("MainMenuCanvas/Root/Menu/Shop");
        ASSERT_TRUE(IsShown("ShopCanvas"));
    }

    UIShopView& Shop() const { return Get<UIShopView>("ShopCanvas/Root/Shop"); }
    float RateBar() const {
        return Get<engine::Image>(std::string(kContent) + "/RateOnFireBar").fillAmount();
    }
    float HealthBar() const { return Get<engine::Image>(std::string(kContent) + "/HealthBar").fillAmount(); }
    std::string RatePrice() const { return Label(std::string(kContent) + "/BuyRateOnFire/Price"); }
    std::string HealthPrice() const { return Label(std::string(kContent) + "/BuyHealth/Price"); }
};

TEST_F(UIShopViewTest, ANewGameShowsBothPricesAt100AndEmptyBars) {
    OpenShop(0, 0, 0);
    EXPECT_EQ(RatePrice(), "100");
    EXPECT_EQ(HealthPrice(), "100");
    EXPECT_FLOAT_EQ(RateBar(), 0);
    EXPECT_FLOAT_EQ(HealthBar(), 0);
}

TEST_F(UIShopViewTest, PurchasesTakeThePriceWhenTheCoinsCoverIt) {
    struct Case {
        const char* name;
        int coins, rateOnFire, health;
        bool buyHealth;
        int coinsAfter, levelAfter;
        const char* priceAfter;
        float barAfter;
    };
    // A price is 100 plus 50 per level owned, and a bar shows a tenth per level up to full. For
    // the third case, level 3 costs 250, which leaves 750 coins; level 4 then asks 300 and fills
    // 0.4 of the bar.
    const Case cases[] = {
        {"one coin short", 149, 1, 0, false, 149, 1, "150", 0.1f},
        {"exactly the price", 150, 1, 0, false, 0, 2, "200", 0.2f},
        {"more than the price", 1000, 0, 3, true, 750, 4, "300", 0.4f},
        {"from level 10 the bar stays full", 600, 0, 10, true, 0, 11, "650", 1},
        {"no coins at all", 0, 0, 0, true, 0, 0, "100", 0},
    };
    for (const Case& c : cases) {
        // Starts the scene afresh for each case, so no row depends on the purchases of the one
        // before.
        OpenShop(c.coins, c.rateOnFire, c.health);
        if (c.buyHealth)
            Click(std::string(kContent) + "/BuyHealth");
        else
            Click(std::string(kContent) + "/BuyRateOnFire");
        // The slower of the two bars needs one second; the extra frame covers rounding.
        world.StepSeconds(1 + kDt, kDt);
        EXPECT_EQ(App::Coins(), c.coinsAfter) << c.name;
        EXPECT_EQ(c.buyHealth ? App::Health() : App::RateOnFire(), c.levelAfter) << c.name;
        // The upgrade that was not bought must keep its level.
        EXPECT_EQ(c.buyHealth ? App::RateOnFire() : App::Health(), c.buyHealth ? c.rateOnFire : c.health)
            << c.name;
        EXPECT_EQ(c.buyHealth ? HealthPrice() : RatePrice(), c.priceAfter) << c.name;
        EXPECT_FLOAT_EQ(c.buyHealth ? HealthBar() : RateBar(), c.barAfter) << c.name;
    }
}

TEST_F(UIShopViewTest, TheBarsAnimateOverTheirOwnDurationsAndEachPurchaseIsSaved) {
    OpenShop(250, 0, 0);
    Shop().ClickBuyRateOnFireButtonHandler();
    // Read before a frame has passed, so the purchase is saved within the handler: 250 - 100 = 150
    // coins, and then 50 after the second.
    EXPECT_EQ(SavedRecord(), R"({"currentLevel":0,"coins":150,"rateOnFire":1,"health":0})");
    Shop().ClickBuyHealthButtonHandler();
    EXPECT_EQ(SavedRecord(), R"({"currentLevel":0,"coins":50,"rateOnFire":1,"health":1})");
    // The bars have not moved yet; their animations advance with the frames below.
    EXPECT_FLOAT_EQ(RateBar(), 0);
    EXPECT_FLOAT_EQ(HealthBar(), 0);

    world.StepSeconds(0.3 + kDt / 2, kDt);
    EXPECT_FLOAT_EQ(HealthBar(), 0.1f);
    // The health bar is done after 0.3 s, but the rate bar takes a full second. A steady pace
    // would put it at 0.03 here, so the lower bound also shows that it is eased to run ahead early
    // on.
    EXPECT_GT(RateBar(), 0.03f);
    EXPECT_LT(RateBar(), 0.08f);
    world.StepSeconds(0.7, kDt);
    EXPECT_FLOAT_EQ(RateBar(), 0.1f);
}

TEST_F(UIShopViewTest, ReopeningShowsTheBarsAtTheirLevelsWithoutAnimation) {
    OpenShop(100, 0, 0);
    Shop().ClickBuyRateOnFireButtonHandler();
    Shop().ClickCloseButtonHandler();
    // The popup's hide takes its 0.6 s; the bar's 1 s animation is still running when it ends.
    ASSERT_TRUE(StepUntil([&] { return !IsShown("ShopCanvas"); }, 0.6 + 2 * kDt));
    // The first animation must still be unfinished, or reopening would have nothing to override.
    ASSERT_LT(RateBar(), 0.1f);

    Get<UIMainMenuView>("MainMenuCanvas/Root/Menu").ClickShopButtonHandler();
    EXPECT_FLOAT_EQ(RateBar(), 0.1f);
    EXPECT_EQ(RatePrice(), "150");
    // If the interrupted animation were still running, it would pull the bar away from 0.1 during
    // this half second.
    world.StepSeconds(0.5, kDt);
    EXPECT_FLOAT_EQ(RateBar(), 0.1f);
}

TEST_F(UIShopViewTest, APriceIsGreyedExactlyWhileTheCoinsAreFewerAndATapOnItShakes) {
    OpenShop(149, 1, 0); // price 150
    UIUpgradeRow& row = Get<UIUpgradeRow>(std::string(kContent) + "/BuyRateOnFire");
    EXPECT_EQ(Label(std::string(kContent) + "/BuyRateOnFire/Detail"), "LEVEL 1 \u00B7 -8 % COOLDOWN");
    // Covers one below, equal to and one above the price, and crosses it in both directions. No
    // frame is stepped, so the row must react to the coin change itself. The list ends at 150 so
    // that the tap below can buy.
    for (int coins : {149, 150, 151, 0, 150}) {
        App::SetCoins(coins);
        EXPECT_EQ(row.IsGreyed(), coins < 150) << coins;
        EXPECT_EQ(Get<engine::Image>(std::string(kContent) + "/BuyRateOnFire").color(),
                  coins < 150 ? row.greyedColor : row.affordableColor);
    }
    Click(std::string(kContent) + "/BuyRateOnFire"); // 150 coins: bought, greyed at the next price
    EXPECT_EQ(App::RateOnFire(), 2);
    EXPECT_FALSE(row.IsShaking());
    // The purchase left 0 coins, and level 2 asks 200.
    EXPECT_TRUE(row.IsGreyed());
    EXPECT_EQ(Label(std::string(kContent) + "/BuyRateOnFire/Detail"), "LEVEL 2 \u00B7 -8 % COOLDOWN");
    Click(std::string(kContent) + "/BuyRateOnFire"); // 0 coins
    // A refused tap changes no level; the shake is its sole answer.
    EXPECT_EQ(App::RateOnFire(), 2);
    EXPECT_TRUE(row.IsShaking());
    EXPECT_EQ(UIUpgradeRow::DetailText(UpgradeKind::Health, 3), "LEVEL 3 \u00B7 +10 MAX HEALTH");
}

TEST_F(UIShopViewTest, PricesGrowByFiftyAndNeverOverflow) {
    EXPECT_EQ(UIShopView::Price(0), 100);
    EXPECT_EQ(UIShopView::Price(1), 150);
    EXPECT_EQ(UIShopView::Price(10), 600);
    // 100 + 50 * 2147483647 does not fit in 32 bits, so the price has to be computed in a 64-bit
    // type.
    EXPECT_EQ(UIShopView::Price(2147483647), 107374182450LL);
    EXPECT_FLOAT_EQ(UIShopView::BarFill(5), 0.5f);
    // The fill is capped at 1 from level 10 on, however high the level goes.
    EXPECT_FLOAT_EQ(UIShopView::BarFill(2147483647), 1);
}

} // namespace
} // namespace Orvanta::Kestrion
