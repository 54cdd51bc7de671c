/*
 * Checks the label that counts up to the coins earned in a level. The counter notes the balance
 * when the level starts, takes the difference on completion and waits for its label's screen to
 * become active before it writes. The tests raise the level events by hand and step quarter-second
 * frames, so the text can be compared frame by frame.
 */
#include "Kestrion/UILevelCoinsCounter.h"
#include "Kestrion/GameManager.h"
#include "engine/ui/RichLabel.h"
#include "tests/Kestrion/StateTestSupport.h"

namespace Orvanta::Kestrion {
namespace {

class UILevelCoinsCounterTest : public testing::StateTest {
protected:
    UILevelCoinsCounterTest() {
        engine::SceneObject* ui = world.CreateObject("UI", nullptr, true);
        screen = world.CreateObject("Completed", ui, true);
        screen->SetActive(false);
        label = &world.CreateObject("EarnedCoins", screen, true)->AddComponent<engine::RichLabel>();
        // The counter sits on the active parent rather than on the hidden screen, so it can hear
        // the level events before the screen shows.
        counter = &ui->AddComponent<UILevelCoinsCounter>();
        counter->label = label;
        counter->duration = 1;
    }

    engine::SceneObject* screen = nullptr;
    engine::RichLabel* label = nullptr;
    UILevelCoinsCounter* counter = nullptr;
};

// Coins bought with before the level do not count; the count starts when the screen shows.
TEST_F(UILevelCoinsCounterTest, CountsTheCoinsEarnedInTheLevelOnceTheScreenShows) {
    App::SetCoins(900);
    GameManager::OnLevelStarted.Raise(nullptr, engine::EventArgs::Empty);
    App::SetCoins(3400);
    GameManager::OnLevelCompleted.Raise(nullptr, engine::EventArgs::Empty);
    world.Step(10, 0.25);
    // Ten frames last 2.5 s, longer than the count itself, so a count that ignored the hidden
    // screen would have finished by now.
    EXPECT_EQ(label->text(), "");

    screen->SetActive(true);
    std::vector<std::string> texts;
    for (int i = 0; i < 7; ++i) {
        world.Step(1, 0.25);
        texts.push_back(label->text());
    }
    // Earned is 3400 - 900 = 2500. The steps of 625 and 1250 are a quarter and a half of it,
    // printed without a separator; the final amount has one and stays put on the next frame.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "+0", "+0", "+625", "+1250", "+2,500", "+2,500"}));
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(UILevelCoinsCounterTest, HearsTheLevelOnlyWhileEnabled) {
    counter->SetEnabled(false);
    App::SetCoins(100);
    GameManager::OnLevelStarted.Raise(nullptr, engine::EventArgs::Empty);
    GameManager::OnLevelCompleted.Raise(nullptr, engine::EventArgs::Empty);
    screen->SetActive(true);
    world.Step(10, 0.25);
    // An enabled counter would have written at least "+0" by now, as the frames in the test above
    // show.
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(counter->EarnedCoins(), 0);
}

} // namespace
} // namespace Orvanta::Kestrion
