/*
 * Checks what the gameplay screen does when an enemy dies and when the rocket buttons are pressed,
 * and how its aim marker tracks the gun. Most tests begin with Play, which loads the scene through
 * the menu's own play handler, and then act through Kill or a simulated click. Kill raises the
 * shared death event directly, so reward tests need no living enemy and can read coins and texts
 * straight after the call. Real time matters as much as frames here: the floating texts are gated
 * by real time, while the rocket and the marker need stepped frames.
 */
#include "Kestrion/UIGameplayView.h"

#include "Kestrion/EnemyManager.h"
#include "Kestrion/UIHappyText.h"
#include "Kestrion/UIMainMenuView.h"
#include "Kestrion/UIRocketButton.h"
#include "Kestrion/Weapon.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "tests/Kestrion/ScreensTestSupport.h"
#include <map>

namespace Orvanta::Kestrion {
namespace {

using screens_test::ScreensTest;

constexpr const char* kGameplay = "GameplayCanvas/Root/Gameplay";
constexpr const char* kSlots[] = {"EffectsCanvas/Text0", "EffectsCanvas/Text1"};

class UIGameplayViewTest : public ScreensTest {
protected:
    // The game scene with its level started, the gameplay screen shown, `coins` owned and real time
    // past the floating texts' first 2 seconds.
    void Play(int level, int coins) {
        // Level and coins are put in place before the scene starts, so the coin label can be
        // checked against them as soon as the screen shows.
        App::SetCurrentLevelIndex(level);
        App::SetCoins(coins);
        world.SetRealtimeOffset(10);
        StartScene();
        Get<UIMainMenuView>("MainMenuCanvas/Root/Menu").PlayGameButtonHandler();
        world.Step(1, kDt);
        // A fatal assertion in a helper returns from the helper alone, so the calling test still
        // runs on after a failure here.
        ASSERT_TRUE(IsShown("GameplayCanvas"));
    }

    // An enemy's death at `position`, raised as an enemy raises it.
    void Kill(engine::Vector3 position) {
        // Created on the first kill and moved for later ones, so thousands of kills need one
        // object.
        if (!fakeEnemy) fakeEnemy = world.CreateObject("FakeEnemy");
        fakeEnemy->transform().SetPosition(position);
        // The sender is the transform itself, which is how the listener can learn where the enemy
        // died.
        EnemyManager::OnDie.Raise(&fakeEnemy->transform(), engine::EventArgs::Empty);
    }

    engine::RichLabel& Slot(int i) const { return Get<engine::RichLabel>(kSlots[i]); }
    engine::LayoutRect& SlotRect(int i) const {
        return static_cast<engine::LayoutRect&>(Find(kSlots[i]).transform());
    }
    // Adds two bools, giving 0, 1 or 2.
    int TextsShown() const { return Slot(0).enabled() + Slot(1).enabled(); }
    engine::Image& Aim() const { return Get<engine::Image>(std::string(kGameplay) + "/Aim"); }

    engine::SceneObject* fakeEnemy = nullptr;
};

TEST_F(UIGameplayViewTest, AKillShowsItsRewardAtTheEnemyAndPaysItInTheSameCall) {
    Play(kNoEnemies, 120);
    EXPECT_EQ(Label(std::string(kGameplay) + "/Coins/Value"), "120");
    const engine::Vector3 enemy(3, -2, 60);

    Kill(enemy);
    // The amount is drawn at random, so it is recovered from the balance: a balance of 135 means a
    // reward of 15.
    const int reward = App::Coins() - 120;
    EXPECT_TRUE(reward == 5 || reward == 10 || reward == 15 || reward == 20) << reward;
    EXPECT_EQ(Label(std::string(kGameplay) + "/Coins/Value"), std::to_string(120 + reward));
    EXPECT_TRUE(Slot(0).enabled());
    EXPECT_EQ(Slot(0).text(), "+" + std::to_string(reward));
    const engine::Vector2 expected =
        ::UIHappyText::WorldToCanvas(static_cast<engine::LayoutRect&>(Find("EffectsCanvas").transform()),
                                     enemy + engine::Vector3(0, 0.2f, 0));
    EXPECT_NEAR(SlotRect(0).anchoredPosition().x, expected.x, 1e-3);
    EXPECT_NEAR(SlotRect(0).anchoredPosition().y, expected.y, 1e-3);
    // Proves that the 0.2 lift is visible on the canvas at this distance; otherwise the check
    // above could pass with the lift left out.
    EXPECT_NE(expected.y, ::UIHappyText::WorldToCanvas(
                              static_cast<engine::LayoutRect&>(Find("EffectsCanvas").transform()), enemy)
                              .y);
}

TEST_F(UIGameplayViewTest, RewardsAreTheFourAmountsEquallyOftenAndExtraKillsStillPay) {
    Play(kNoEnemies, 0);
    std::map<int, int> seen;
    int coins = 0;
    for (int kill = 0; kill < 4000; ++kill) {
        Kill({0, 0, 50});
        // Counts kills by the change in balance, so an unpaid kill or an odd amount would become
        // an extra key and break the size check below.
        ++seen[App::Coins() - coins];
        coins = App::Coins();
    }
    // Must come before the loop, because indexing the map there inserts a zero for a missing
    // amount. With 4000 kills and four equal chances, 1000 of each is expected with a standard
    // deviation of about 27, so the margin of 120 leaves a correct draw more than four deviations
    // of room.
    ASSERT_EQ(seen.size(), 4u);
    for (int amount : {5, 10, 15, 20})
        EXPECT_NEAR(seen[amount], 1000, 120) << "+" << amount;
    // Real time stood still: the two slots took the first two kills, the rest showed nothing.
    EXPECT_EQ(TextsShown(), 2);
}

TEST_F(UIGameplayViewTest, NoTextInTheFirstTwoSecondsButTheKillsPay) {
    StartScene();
    Get<UIMainMenuView>("MainMenuCanvas/Root/Menu").PlayGameButtonHandler();
    world.Step(1, kDt);
    // The kill below has to fall inside the start-up window, or the missing text would prove
    // nothing.
    ASSERT_LT(engine::Time::realtimeSinceStartup(), 2);
    Kill({0, 0, 50});
    EXPECT_GT(App::Coins(), 0);
    EXPECT_EQ(TextsShown(), 0);

    world.AdvanceRealtime(2.0);
    Kill({0, 0, 50});
    EXPECT_EQ(TextsShown(), 1);
}

TEST_F(UIGameplayViewTest, KillsPayOnlyWhileTheGameplayViewIsActive) {
    StartScene();
    // Past the start-up window, so the missing text cannot be put down to it; the play button has
    // not been pressed, and the gameplay view is not active.
    world.SetRealtimeOffset(10);
    Kill({0, 0, 50});
    EXPECT_EQ(App::Coins(), 0);
    EXPECT_EQ(TextsShown(), 0);
}

TEST_F(UIGameplayViewTest, TheRocketButtonKillsTheFirstLivingEnemyForAReward) {
    Play(kOneEnemy, 0);
    Click(std::string(kGameplay) + "/Rocket");
    // The press does not pay at once; the rocket gets up to a second of frames to reach its
    // target. Coins start at 0, so a positive balance is the reward itself.
    ASSERT_TRUE(StepUntil([] { return App::Coins() > 0; }, 1));
    EXPECT_TRUE(Manager().GameManager()->Level()->Enemies()[0]->IsDie());
    EXPECT_EQ(Slot(0).text(), "+" + std::to_string(App::Coins()));
}

TEST_F(UIGameplayViewTest, TheRocketButtonWaitsOutTheRocketGunsCooldownAndShowsIt) {
    Play(kOneEnemy, 0);
    const std::string button = std::string(kGameplay) + "/RocketWithCooldown";
    auto& rocket = Get<UIRocketButton>(button);
    const float cooldown = Player().RocketGun()->Cooldown();
    // The half-way and end checks below need a cooldown that spans many frames.
    ASSERT_GT(cooldown, 0.5f);
    Click(button);
    ASSERT_TRUE(rocket.IsCoolingDown());
    EXPECT_NEAR(Get<engine::Image>(button + "/Fill").fillAmount(), 1, 0.05f);
    EXPECT_EQ(Get<engine::Image>(button + "/Icon").color(), rocket.dimColor);
    world.StepSeconds(cooldown / 2, kDt);
    Click(button); // refused: the fill keeps shrinking from the first press
    // Had the second press restarted the cooldown, this would read well above one half.
    EXPECT_NEAR(rocket.CooldownLeft(), 0.5f, 0.05f);
    // The extra 0.05 s absorbs the rounding of two stepped spans to whole frames.
    world.StepSeconds(cooldown / 2 + 0.05, kDt);
    EXPECT_FALSE(rocket.IsCoolingDown());
    EXPECT_FLOAT_EQ(Get<engine::Image>(button + "/Fill").fillAmount(), 0);
    EXPECT_EQ(Get<engine::Image>(button + "/Icon").color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(Manager().GameManager()->Level()->Enemies()[0]->IsDie()) << "the first press fired";
}

TEST_F(UIGameplayViewTest, TheAimMarkerFollowsTheMuzzleAndTurnsRedOnAnEnemy) {
    Play(kOneEnemy, 0);
    world.Step(3, kDt);
    ASSERT_TRUE(Aim().sceneObject().activeSelf());
    const Weapon& gun = *Player().ActiveWeapon();
    ASSERT_TRUE(gun.IsAimCapture());
    EXPECT_EQ(Aim().color(), UIGameplayView::kAimCaptureColor);

    // Placed at the last physics tick: 50 units ahead of the muzzle, on the screen-filling Root.
    const engine::Transform& muzzle = *gun.SpawnBulletTransform();
    const engine::Vector3 screen =
        Player().Camera()->WorldToScreenPoint(muzzle.position() + muzzle.forward() * 50);
    const engine::Vector2 marker = static_cast<engine::LayoutRect&>(Aim().transform()).anchoredPosition();
    // Screen points count from the corner and the marker from the middle of Root, so half the
    // screen is taken off each axis: a screen point of (540, 960) belongs to a marker at (0, 0).
    EXPECT_NEAR(marker.x, screen.x - 540, 1);
    EXPECT_NEAR(marker.y, screen.y - 960, 1);

    // The craft's death must hide the marker even though the enemy it was on is still there.
    Player().Die();
    world.Step(2, kDt);
    EXPECT_FALSE(Aim().sceneObject().activeSelf());
}

TEST_F(UIGameplayViewTest, TheAimMarkerIsWhiteWithNoEnemyInTheLineOfFire) {
    Play(kNoEnemies, 0);
    world.Step(3, kDt);
    EXPECT_TRUE(Aim().sceneObject().activeSelf());
    EXPECT_EQ(Aim().color(), engine::Color::white());
}

} // namespace
} // namespace Orvanta::Kestrion
