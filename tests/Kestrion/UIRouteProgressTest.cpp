#include "Kestrion/UIRouteProgress.h"

#include "Kestrion/EnemyManager.h"
#include "Kestrion/UILevelFailedView.h"
#include "Kestrion/UIMainMenuView.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/ui/Image.h"
#include "tests/Kestrion/ScreensTestSupport.h"

namespace Orvanta::Kestrion {
namespace {

using screens_test::ScreensTest;

constexpr const char* kGameplay = "GameplayCanvas/Root/Gameplay";
constexpr const char* kRoute = "GameplayCanvas/Root/Gameplay/Route";

// TwoGroups: an open path of four points 100 units apart (waypoints 0..3), the craft at 4 units per
// second; group 1 (First, 40 units ahead) wakes at 0 with its deadline at waypoint 1, group 2 (Second)
// wakes at 1 with its deadline at 3, the path's end.
class UIRouteProgressTest : public ScreensTest {
protected:
    void Play() {
        App::SetCurrentLevelIndex(kTwoGroups);
        StartScene();
        Get<UIMainMenuView>("MainMenuCanvas/Root/Menu").PlayGameButtonHandler();
        world.Step(1, kDt);
        ASSERT_TRUE(IsShown("GameplayCanvas"));
    }
    UIRouteProgress& Route() const { return Get<UIRouteProgress>(kRoute); }
    engine::Color MarkColor(int i) const {
        return Get<engine::Image>(std::string(kRoute) + "/Mark" + std::to_string(i)).color();
    }
    Level& TheLevel() const { return *Manager().CurrentLevel(); }
};

TEST_F(UIRouteProgressTest, MarksSitAtTheDeadlinesAndTheNextOneIsRed) {
    Play();
    // Three segments: waypoint 1 lies a third of the way, waypoint 3 at the end.
    EXPECT_NEAR(Route().MarkPosition(0), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(Route().MarkPosition(1), 1.0f, 1e-4f);
    EXPECT_EQ(Route().MarkPosition(2), -1) << "no third group";
    EXPECT_EQ(MarkColor(0), Route().nextColor);
    EXPECT_EQ(MarkColor(1), Route().markColor) << "the second group has not woken";

    world.StepSeconds(10, kDt);
    const float flown = Player().Agent()->NormalizeDistanceTraveled();
    EXPECT_GT(flown, 0.1f);
    EXPECT_FLOAT_EQ(Get<engine::Image>(std::string(kRoute) + "/Fill").fillAmount(), flown);

    // The rocket destroys group 1: its mark goes, and nothing is next until group 2 wakes.
    Click(std::string(kGameplay) + "/Rocket");
    ASSERT_TRUE(StepUntil([&] { return TheLevel().Enemies()[0]->IsDie(); }, 3));
    world.Step(1, kDt);
    EXPECT_EQ(Route().MarkPosition(0), -1);
    EXPECT_EQ(TheLevel().NextDeadline(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return TheLevel().NextDeadline() != nullptr; }, 20));
    world.Step(1, kDt);
    EXPECT_EQ(MarkColor(1), Route().nextColor);
}

TEST_F(UIRouteProgressTest, TheFailedScreenSaysHowManyEscapedOrThatTheCraftWasShotDown) {
    Play();
    ASSERT_TRUE(StepUntil([&] { return IsShown("LevelFailedCanvas"); }, 35)) << "group 1 missed its deadline";
    EXPECT_EQ(Label("LevelFailedCanvas/Root/Failed/Reason"), "1 ENEMY ESCAPED");

    using Attribute = LevelFailure::Attribute;
    const struct {
        LevelFailure failure;
        const char* text;
    } cases[] = {{{Attribute::ShotDown, 0}, "SHOT DOWN"},
                 {{Attribute::EnemiesEscaped, 1}, "1 ENEMY ESCAPED"},
                 {{Attribute::EnemiesEscaped, 2}, "2 ENEMIES ESCAPED"},
                 {{Attribute::None, 0}, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(UILevelFailedView::ReasonText(c.failure), c.text);
}

} // namespace
} // namespace Orvanta::Kestrion
