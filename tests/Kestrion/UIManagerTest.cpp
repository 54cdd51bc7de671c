/*
 * Plays the game scene through its screens and checks which ones are visible after each step from
 * menu to play, result and reload. Input goes through simulated clicks or the views' handlers, and
 * the game manager's static events carry the outcome to the UI manager. LevelEvents listens to the
 * same events, which lets a test tell that an event was raised from how the screens reacted to it.
 * Several checks depend on timing, because some screens leave through a transition and the
 * completed screen appears after a delay.
 */
#include "Kestrion/UIManager.h"

#include "Kestrion/UILevelCompletedView.h"
#include "Kestrion/UIMainMenuView.h"
#include "engine/core/Time.h"
#include "tests/Kestrion/ScreensTestSupport.h"

namespace Orvanta::Kestrion {
namespace {

using engine::LogLevel;
using screens_test::ScreensTest;

// Counts the game manager's three static events while it lives.
struct LevelEvents {
    // Static because the handlers are plain functions with no object to count in. Two instances
    // alive together would share these numbers.
    static inline int started = 0;
    static inline int completed = 0;
    static inline int failed = 0;
    static void Started(engine::Object*, const engine::EventArgs&) { ++started; }
    static void Completed(engine::Object*, const engine::EventArgs&) { ++completed; }
    static void Failed(engine::Object*, const engine::EventArgs&) { ++failed; }

    LevelEvents() {
        // The counts outlive an instance, so each new one starts them again from zero.
        started = completed = failed = 0;
        GameManager::OnLevelStarted.Add(&Started);
        GameManager::OnLevelCompleted.Add(&Completed);
        GameManager::OnLevelFailed.Add(&Failed);
    }
    // The events are static as well; handlers left on them would go on counting in later tests,
    // and twice over once the next instance adds them again.
    ~LevelEvents() {
        GameManager::OnLevelStarted.Remove(&Started);
        GameManager::OnLevelCompleted.Remove(&Completed);
        GameManager::OnLevelFailed.Remove(&Failed);
    }
};

// Shared with the handler below, so a test has to zero it before it subscribes.
int completedShows = 0;
void CountCompletedShow(engine::Object*, const engine::EventArgs&) {
    ++completedShows;
}

// The order matters: ShownScreens joins the names in this order, and the tests compare the joined
// string.
constexpr const char* kScreens[] = {"MainMenuCanvas", "GameplayCanvas", "LevelCompletedCanvas",
                                    "LevelFailedCanvas", "ShopCanvas"};

class UIManagerTest : public ScreensTest {
protected:
    // Names of the screens switched on, in hierarchy order.
    std::string ShownScreens() const {
        // Names are separated by one space, as in "MainMenuCanvas GameplayCanvas"; with no screen
        // on, the result is empty.
        std::string shown;
        for (const char* screen : kScreens)
            if (IsShown(screen)) shown += std::string(shown.empty() ? "" : " ") + screen;
        return shown;
    }

    LevelEvents events;
};

TEST_F(UIManagerTest, AFreshGamePlaysItsFirstLevelToTheCompletedScreenAndMovesOn) {
    StartScene();
    EXPECT_EQ(ShownScreens(), "MainMenuCanvas");
    EXPECT_EQ(Label("MainMenuCanvas/Root/Menu/Title"), "LEVEL 01");

    Click("MainMenuCanvas/Root/Menu/Play");
    EXPECT_EQ(events.started, 1);
    // The menu's scaling transition is still hiding it.
    EXPECT_EQ(ShownScreens(), "MainMenuCanvas GameplayCanvas");
    // The transition takes 0.6 s; two more frames allow for its start and end falling between
    // frames.
    EXPECT_TRUE(StepUntil([&] { return !IsShown("MainMenuCanvas"); }, 0.6 + 2 * kDt));
    EXPECT_EQ(ShownScreens(), "GameplayCanvas");

    // The rocket button kills the one enemy; its reward is the level's only income.
    Click("GameplayCanvas/Root/Gameplay/Rocket");
    ASSERT_TRUE(StepUntil([] { return App::Coins() > 0; }, 1));
    const int coins = App::Coins();
    EXPECT_EQ(Label("GameplayCanvas/Root/Gameplay/Coins/Value"), std::to_string(coins));

    ASSERT_TRUE(StepUntil([&] { return events.completed == 1; }, 3));
    // The reward is already saved when the level completes, but the index is still 0: it moves on
    // when Next is pressed.
    EXPECT_EQ(SavedRecord(),
              R"({"currentLevel":0,"coins":)" + std::to_string(coins) + R"(,"rateOnFire":0,"health":0})");
    const double completedAt = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return IsShown("LevelCompletedCanvas"); }, 1));
    // The screen follows the event by half a second. StepUntil looks once per frame, so the
    // measured delay can be off by one frame.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - completedAt, 0.5, kDt + 1e-9);
    EXPECT_EQ(ShownScreens(), "LevelCompletedCanvas");
    EXPECT_EQ(Label("LevelCompletedCanvas/Root/Completed/Title"), "LEVEL 01");

    world.StepSeconds(0.3 + kDt, kDt); // the completed panel slides in
    Click("LevelCompletedCanvas/Root/Completed/Next");
    EXPECT_EQ(App::CurrentLevelIndex(), 1);
    EXPECT_EQ(SavedRecord(),
              R"({"currentLevel":1,"coins":)" + std::to_string(coins) + R"(,"rateOnFire":0,"health":0})");

    world.Step(1, kDt); // the reloaded scene's first frame
    EXPECT_EQ(ShownScreens(), "MainMenuCanvas");
    EXPECT_EQ(Label("MainMenuCanvas/Root/Menu/Title"), "LEVEL 02");
    EXPECT_EQ(App::Coins(), coins);
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0);
}

TEST_F(UIManagerTest, AReloadWithinHalfASecondOfCompletionNeverShowsTheCompletedScreen) {
    // A level without enemies completes with no action from the test.
    App::SetCurrentLevelIndex(kNoEnemies);
    StartScene();
    Get<UIMainMenuView>("MainMenuCanvas/Root/Menu").PlayGameButtonHandler();
    ASSERT_TRUE(StepUntil([&] { return events.completed == 1; }, 3));
    completedShows = 0;
    Get<UILevelCompletedView>("LevelCompletedCanvas/Root/Completed")
        .OnStartShowingEvent.Add(&CountCompletedShow);

    // Stops 0.1 s before the completed screen is due, so its showing is still pending when the
    // scene reloads.
    world.StepSeconds(0.4, kDt);
    Manager().ClickRestartSceneButtonHandler();
    world.Step(1, kDt);
    // The reload builds new views, and the handler added above went with the old one, so it is
    // added again to catch a showing in the new scene.
    Get<UILevelCompletedView>("LevelCompletedCanvas/Root/Completed")
        .OnStartShowingEvent.Add(&CountCompletedShow);
    // Runs well past the moment at which the pending showing would have come.
    world.StepSeconds(1, kDt);

    EXPECT_EQ(completedShows, 0);
    EXPECT_EQ(ShownScreens(), "MainMenuCanvas");
    EXPECT_EQ(App::CurrentLevelIndex(), kNoEnemies);
}

TEST_F(UIManagerTest, AFailedLevelShowsTheFailedScreenAtOnceAndKeepsItsIndex) {
    StartScene();
    Get<UIMainMenuView>("MainMenuCanvas/Root/Menu").PlayGameButtonHandler();
    world.StepSeconds(1, kDt);
    Player().Die();
    // The failure is raised some time after the craft's death, so up to 3 s are allowed, plus two
    // frames for rounding.
    ASSERT_TRUE(StepUntil([&] { return events.failed == 1; }, 3 + 2 * kDt));
    // Hidden and shown inside the event: the gameplay view has no transition.
    EXPECT_EQ(ShownScreens(), "LevelFailedCanvas");
    EXPECT_EQ(Label("LevelFailedCanvas/Root/Failed/Title"), "LEVEL 01");
    EXPECT_EQ(SavedRecord(), R"({"currentLevel":0,"coins":0,"rateOnFire":0,"health":0})");

    Click("LevelFailedCanvas/Root/Failed/Retry");
    world.Step(1, kDt);
    EXPECT_EQ(App::CurrentLevelIndex(), 0);
    EXPECT_EQ(ShownScreens(), "MainMenuCanvas");
    EXPECT_EQ(Label("MainMenuCanvas/Root/Menu/Title"), "LEVEL 01");
}

TEST_F(UIManagerTest, TitlesCountFromOneWithALeadingZeroBelowTen) {
    // The cases sit on both sides of each change in width: index 8 gives 9 and gets a zero, 9
    // gives 10 and gets none, and 122 shows that three digits are not cut.
    const std::pair<int, const char*> cases[] = {
        {0, "LEVEL 01"}, {8, "LEVEL 09"}, {9, "LEVEL 10"}, {122, "LEVEL 123"}};
    for (const auto& [index, title] : cases) {
        App::SetCurrentLevelIndex(index);
        StartScene();
        EXPECT_EQ(Label("MainMenuCanvas/Root/Menu/Title"), title) << "index " << index;
    }
    // The largest index whose number, one higher, still fits in a 32-bit int.
    EXPECT_EQ(UIManager::LevelTitle(2147483647 - 1), "LEVEL 2147483647");
}

TEST_F(UIManagerTest, ASecondPlayPressWhileTheMenuHidesDoesNotStartTheLevelAgain) {
    StartScene();
    Click("MainMenuCanvas/Root/Menu/Play");
    // The menu is still visible during its transition and can be clicked, so the second press does
    // reach it.
    Click("MainMenuCanvas/Root/Menu/Play");
    EXPECT_EQ(events.started, 1);
}

TEST_F(UIManagerTest, TheLevelEventsReachOnlyAnEnabledManager) {
    StartScene();
    // Disabled after the scene has started, so the menu is already up and just the reaction to
    // later events is lost.
    Manager().SetEnabled(false);
    Get<UIMainMenuView>("MainMenuCanvas/Root/Menu").PlayGameButtonHandler();
    EXPECT_EQ(events.started, 1);
    // The level did start, but the swap from menu to gameplay is the manager's work, so the menu
    // stays.
    EXPECT_EQ(ShownScreens(), "MainMenuCanvas");
}

TEST_F(UIManagerTest, MissingScreensAreReportedByNameAndStayUnshown) {
    // This object has no children, so the lookup of each screen comes up empty; the frame below
    // gives the manager time to look.
    engine::SceneObject* ui = world.CreateObject("BareUI", nullptr, true);
    UIManager& manager = ui->AddComponent<UIManager>();
    world.Step(1, kDt);
    for (const char* screen : kScreens)
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, std::string("no screen named '") + screen + "'"))
            << screen;
    manager.ShowShop();
    manager.RocketFire();
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "no game manager"));
    // With no screens to switch, these events have no result to compare; the test passes if the
    // handlers get through them.
    GameManager::OnLevelStarted.Raise(nullptr, engine::EventArgs::Empty);
    GameManager::OnLevelFailed.Raise(nullptr, engine::EventArgs::Empty);
}

} // namespace
} // namespace Orvanta::Kestrion
