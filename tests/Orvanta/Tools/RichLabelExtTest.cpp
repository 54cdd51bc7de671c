/*
 * Checks a routine that counts a label's text from one number to another over a time, after an
 * optional delay, then calls back. The routine writes the label once a frame and lags one frame
 * behind its own count, so the tests list the text frame by frame. It runs on the label itself or
 * on a component chosen by the caller, and stops without the callback when its label goes away.
 */
#include "Orvanta/Tools/RichLabelExt.h"
#include "engine/testing/World.h"
#include "engine/ui/RichLabel.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Orvanta::Tools::RichLabelExt;

namespace {

class RichLabelExtTest : public ::testing::Test {
protected:
    RichLabelExtTest()
        : label(world.CreateObject("Counter", nullptr, true)->AddComponent<engine::RichLabel>()) {
        label.SetText("before");
    }

    // The label's text after each of `frames` frames of `dt`.
    std::vector<std::string> Texts(int frames, double dt) {
        std::vector<std::string> texts;
        for (int i = 0; i < frames; ++i) {
            world.Step(1, dt);
            texts.push_back(label.text());
        }
        return texts;
    }

    // The world is declared before the label because the label's initialiser creates its object in
    // it; members are built in this order.
    engine::testing::World world;
    engine::RichLabel& label;
    // Counts finished runs, so that both a missing and a repeated callback show up.
    int callbacks = 0;
};

TEST_F(RichLabelExtTest, CountsUpShowingThePreviousFramesValueAndEndsOnTheFinalValue) {
    world.Step(1, 0.25);
    RichLabelExt::RouletteTextFilling(label, 0, 100, 1, 0, [this] { ++callbacks; });
    EXPECT_EQ(label.text(), "before");
    const auto texts = Texts(6, 0.25);
    // At 0.25 s a frame the count goes 0, 25, 50, 75, and each value is shown a frame late. When
    // 75 would be due the full second is over, so 100 is written instead and 75 is never seen.
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "0", "25", "50", "100", "100"}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(RichLabelExtTest, WaitsForTheDelayInGameTime) {
    world.Step(1, 0.25);
    RichLabelExt::RouletteTextFilling(label, 10, 20, 0.5, 0.5, [this] { ++callbacks; });
    // The delay of 0.5 s ends on the second frame, which shows 10. The halfway value 15 is
    // skipped, since the end is reached on the frame that would have shown it.
    EXPECT_EQ(Texts(5, 0.25), (std::vector<std::string>{"before", "10", "10", "20", "20"}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(RichLabelExtTest, ANonPositiveDurationShowsStartThenEndInTheSameFrame) {
    for (float duration : {0.0f, -1.0f}) {
        callbacks = 0;
        std::vector<std::string> seen;
        // The callback holds a reference to the local list, which works because it runs within the
        // single step below. It must already find the final text in the label.
        RichLabelExt::RouletteTextFilling(label, 3, 7, duration, 0, [&] {
            seen.push_back(label.text());
            ++callbacks;
        });
        world.Step(1, 0.1);
        EXPECT_EQ(label.text(), "7") << duration;
        EXPECT_EQ(seen, std::vector<std::string>{"7"});
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(RichLabelExtTest, CountingDownFloorsTowardMinusInfinity) {
    world.Step(1, 0.25);
    RichLabelExt::RouletteTextFilling(label, 0, -2, 1, 0);
    // -0.5 at a quarter of the way shows -1.
    EXPECT_EQ(Texts(5, 0.25), (std::vector<std::string>{"0", "0", "-1", "-1", "-2"}));
}

TEST_F(RichLabelExtTest, ANumberFormatAppliesToTheFinalTextOnly) {
    world.Step(1, 0.25);
    RichLabelExt::RouletteTextFilling(label, 1000, 3000, 1, 0, {}, "+{0:N0} coins");
    // 1500 and 2000 are a quarter and half of the way, written without the thousands separator.
    // The text around the item is there from the first frame.
    EXPECT_EQ(Texts(5, 0.25), (std::vector<std::string>{"+1000 coins", "+1000 coins", "+1500 coins",
                                                        "+2000 coins", "+3,000 coins"}));
}

TEST_F(RichLabelExtTest, StopsWithItsLabelsObjectAndCannotStartOnAnInactiveOne) {
    world.Step(1, 0.25);
    RichLabelExt::RouletteTextFilling(label, 0, 100, 1, 0, [this] { ++callbacks; });
    world.Step(3, 0.25);
    label.sceneObject().SetActive(false);
    world.Step(10, 0.25);
    // The three frames showed 0, 0 and 25, and the text stays there because the routine stopped
    // with its object.
    EXPECT_EQ(label.text(), "25");
    EXPECT_EQ(callbacks, 0);

    // With the object inactive no routine can run, so the call writes the formatted final value
    // and calls back before it returns, and logs a warning.
    RichLabelExt::RouletteTextFilling(
        label, 0, 1234, 1, 0, [this] { ++callbacks; }, "{0:N0}");
    EXPECT_EQ(label.text(), "1,234");
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "'Counter' is not active"));
}

TEST_F(RichLabelExtTest, TheRoutineRunsOnAnotherComponentAndEndsQuietlyWithItsLabel) {
    engine::SceneObject* host = world.CreateObject("Host");
    auto& runner = host->AddComponent<engine::RichLabel>();
    world.Step(1, 0.25);
    runner.StartRoutine(
        RichLabelExt::RouletteTextFillingRoutine(label, 0, 100, 1, 0, [this] { ++callbacks; }));
    world.Step(2, 0.25);
    EXPECT_EQ(label.text(), "0");
    // The runner stays alive and keeps its routine going, so the routine itself has to notice that
    // the label is gone before it writes again.
    engine::Destroy(&label.sceneObject());
    world.Step(6, 0.25);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Exception), 0);
}

TEST_F(RichLabelExtTest, AMalformedFormatIsLoggedOnceAndShownAsItIs) {
    world.Step(1, 0.25);
    RichLabelExt::RouletteTextFilling(label, 0, 100, 1, 0, {}, "{0");
    // Six frames cover the whole count and its final text, so an error logged at each write would
    // push the count above 1.
    world.Step(6, 0.25);
    EXPECT_EQ(label.text(), "{0");
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 1);
}

} // namespace
