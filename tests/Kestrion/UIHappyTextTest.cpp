/*
 * Checks the pool of floating texts: where a text lands, how it moves and fades, when its slot can
 * be taken again and which pool is the shared instance. PlaceText takes the first free slot and
 * starts its animation, and drops the text when no slot is free. Two clocks are involved: a slot
 * is held for a span of real time, while the animation runs on game time. The tests therefore move
 * real time alone, or slow game time down, to pull the two apart.
 */
#include "Kestrion/UIHappyText.h"

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "tests/Kestrion/ScreensTestSupport.h"
#include <algorithm>
#include <set>

namespace Orvanta::Kestrion {
namespace {

using screens_test::ScreensTest;

// A main camera at the origin looking along +Z, and a pool of two slots on a 1000 × 2000 canvas.
class UIHappyTextTest : public ScreensTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadScene("HappyText"));
        pool = engine::Engine::Get().ActiveScene().Find("Texts")->GetComponent<::UIHappyText>();
        // Stops the set-up if a pool left by an earlier test still holds the instance.
        ASSERT_EQ(::UIHappyText::instance.Get(), pool);
    }

    engine::SceneObject& SlotObject(int i) const {
        return *engine::Engine::Get().ActiveScene().Find(i == 0 ? "Texts/Slot0" : "Texts/Slot1");
    }
    engine::RichLabel& Slot(int i) const { return *SlotObject(i).GetComponent<engine::RichLabel>(); }
    engine::LayoutRect& Rect(int i) const {
        return static_cast<engine::LayoutRect&>(SlotObject(i).transform());
    }
    const engine::LayoutRect& Canvas() const { return static_cast<engine::LayoutRect&>(pool->transform()); }

    ::UIHappyText* pool = nullptr;
};

TEST_F(UIHappyTextTest, WorldToCanvasPlacesTheViewportPointAboutTheCanvasCentre) {
    const engine::Camera& camera = *engine::Camera::main();
    EXPECT_NEAR(::UIHappyText::WorldToCanvas(Canvas(), {0, 0, 10}).x, 0, 1e-3);
    EXPECT_NEAR(::UIHappyText::WorldToCanvas(Canvas(), {0, 0, 10}).y, 0, 1e-3);
    const engine::Vector2 point =
        ::UIHappyText::WorldToCanvas(Canvas(), camera.ViewportToWorldPoint({0.75f, 0.25f, 30}));
    // The canvas is 1000 by 2000 with its origin in the middle, so (0.75 - 0.5) * 1000 = 250 and
    // (0.25 - 0.5) * 2000 = -500.
    EXPECT_NEAR(point.x, 250, 1e-2);
    EXPECT_NEAR(point.y, -500, 1e-2);
}

TEST_F(UIHappyTextTest, ATextPopsRisesAndFadesOnGameTime) {
    world.SetRealtimeOffset(5);
    const engine::Vector3 enemy(0, 0, 10);
    pool->PlaceText(enemy, false, "+15");

    ASSERT_TRUE(Slot(0).enabled());
    EXPECT_EQ(Slot(0).text(), "+15");
    EXPECT_EQ(Slot(0).color(), engine::Color::white());
    EXPECT_TRUE(SlotObject(0).GetComponent<engine::ParticleSystem>()->IsPlaying());
    // The narrow, tall starting shape is set inside PlaceText; no frame has run yet.
    EXPECT_EQ(Rect(0).localScale(), engine::Vector3(0.3f, 1.5f, 1));
    const engine::Vector2 start = Rect(0).anchoredPosition();
    const engine::Vector2 expected =
        ::UIHappyText::WorldToCanvas(Canvas(), enemy + engine::Vector3(0, 0.2f, 0));
    EXPECT_NEAR(start.x, expected.x, 1e-3);
    EXPECT_NEAR(start.y, expected.y, 1e-3);
    // The enemy is on the camera's axis, which maps to y = 0, so a positive y comes from the 0.2
    // lift.
    EXPECT_GT(start.y, 0);

    // Stopping half a frame short keeps rounding from adding a frame. By one second the scale has
    // settled and the fade is about to begin.
    world.StepSeconds(1 - kDt / 2, kDt);
    EXPECT_EQ(Rect(0).localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(Slot(0).alpha(), 1);
    // The rise covers 350 units in two seconds. At half time OutCubic has done 1 - 0.5^3 = 0.875
    // of it, about 306 units, hence the bound of 300.
    EXPECT_GT(Rect(0).anchoredPosition().y, start.y + 300); // OutCubic: mostly risen after half the rise
    world.StepSeconds(0.25, kDt);
    // The fade runs from 1 s to 1.5 s. Half-way through, OutQuad has done 1 - 0.5^2 = 0.75 of it,
    // which leaves an alpha of 0.25.
    EXPECT_NEAR(Slot(0).alpha(), 0.25f, 0.02f); // halfway through the default ease, OutQuad
    EXPECT_TRUE(Slot(0).enabled());
    world.StepSeconds(0.25 + kDt, kDt);
    EXPECT_FLOAT_EQ(Slot(0).alpha(), 0);
    // The label is switched off when the fade ends, while the rise goes on for another half
    // second.
    EXPECT_FALSE(Slot(0).enabled());
    world.StepSeconds(0.5 + kDt, kDt);
    EXPECT_FLOAT_EQ(Rect(0).anchoredPosition().y, start.y + 350);
    EXPECT_FLOAT_EQ(Rect(0).anchoredPosition().x, start.x);
}

TEST_F(UIHappyTextTest, SlotsAreTakenInOrderAndFreedTwoSecondsOfRealTimeLater) {
    world.SetRealtimeOffset(5);
    pool->PlaceText({}, false, "A");
    pool->PlaceText({}, false, "B");
    pool->PlaceText({}, false, "C"); // no free slot
    EXPECT_EQ(Slot(0).text(), "A");
    EXPECT_EQ(Slot(1).text(), "B");

    // Real time alone frees the slots, no frame needed; exactly 2 s is not yet free.
    const double gameTime = engine::Time::time();
    world.AdvanceRealtime(2);
    pool->PlaceText({}, false, "D");
    EXPECT_EQ(Slot(0).text(), "A");
    world.AdvanceRealtime(0.001);
    pool->PlaceText({}, false, "E");
    // Both slots have run out by now, and the first in order is taken; B stays readable in the
    // second because nothing has overwritten it.
    EXPECT_EQ(Slot(0).text(), "E");
    EXPECT_EQ(Slot(1).text(), "B");
    EXPECT_EQ(engine::Time::time(), gameTime);
}

TEST_F(UIHappyTextTest, NothingShowsInTheFirstTwoSecondsAfterStartUp) {
    world.SetRealtimeOffset(1.99);
    pool->PlaceText({}, false, "+5");
    EXPECT_FALSE(Slot(0).enabled());
    EXPECT_FALSE(Slot(1).enabled());
}

TEST_F(UIHappyTextTest, AHappyTextIsOneOfTheThirteenWords) {
    const std::vector<std::string_view> words = {
        "SUCH WOW!",  "AMAZING!",  "EXCELLENT!",   "DAAAAAMN!!", "OMG!",     "INCREDIBLE!", "NOICE!",
        "WONDERFUL!", "BUT HOW?!", "UNSTOPPABLE!", "FANTASTIC!", "GODLIKE!", "AWESOME!"};
    // The four-iterator form compares length as well as order, so an added or missing word fails
    // too.
    EXPECT_TRUE(std::equal(words.begin(), words.end(), pool->happyWords.begin(), pool->happyWords.end()));
    world.SetRealtimeOffset(5);
    std::set<std::string> shown;
    for (int i = 0; i < 300; ++i) {
        // 2.5 s is longer than a slot is held, so each text lands in slot 0, the one read below.
        world.AdvanceRealtime(2.5);
        pool->PlaceText({}, true, "+10");
        shown.insert(Slot(0).text());
    }
    // With 13 equally likely words, the chance that 300 draws miss one is far below one in a
    // million. The "+10" passed in must not turn up, since the flag replaces it with a word.
    EXPECT_EQ(shown.size(), 13u);
    for (const std::string& text : shown)
        EXPECT_NE(std::find(words.begin(), words.end(), text), words.end()) << text;
}

TEST_F(UIHappyTextTest, AReusedSlotKeepsItsNewTextWhenGameTimeLagsBehind) {
    engine::Time::SetTimeScale(0.5f);
    world.SetRealtimeOffset(5);
    pool->PlaceText({}, false, "old");
    pool->PlaceText({}, false, "other");
    // 2.05 s of real time frees both slots, but at half speed the old text's animation is still
    // under way when its slot is taken again.
    world.StepSeconds(2.05, kDt); // game time 1.025 s: the old text has begun to fade
    pool->PlaceText({}, false, "new");
    ASSERT_EQ(Slot(0).text(), "new");

    // This adds 0.75 s of game time. The old fade had about 0.475 s left and would have hidden the
    // label, while the new text's own fade starts only after 1 s, so full alpha shows that the old
    // animation was stopped.
    world.StepSeconds(1.5, kDt); // past where the old fade would have ended
    EXPECT_TRUE(Slot(0).enabled());
    EXPECT_FLOAT_EQ(Slot(0).alpha(), 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(UIHappyTextTest, TheFirstLivePoolStaysTheInstanceUntilItIsDestroyed) {
    engine::SceneObject* second = world.CreateObject("Second", nullptr, true);
    second->AddComponent<::UIHappyText>();
    EXPECT_EQ(::UIHappyText::instance.Get(), pool);

    engine::Destroy(&pool->sceneObject());
    // No frame is stepped after the destruction, so the instance must be free for a new pool at
    // once.
    engine::SceneObject* third = world.CreateObject("Third", nullptr, true);
    auto& replacement = third->AddComponent<::UIHappyText>();
    EXPECT_EQ(::UIHappyText::instance.Get(), &replacement);
}

TEST_F(UIHappyTextTest, WithoutAMainCameraTextsGoToTheCanvasCentre) {
    engine::Destroy(engine::Engine::Get().ActiveScene().Find("Camera"));
    world.Step(1, kDt);
    EXPECT_EQ(::UIHappyText::WorldToCanvas(Canvas(), {0, 0, 10}), engine::Vector2(0, 0));
}

} // namespace
} // namespace Orvanta::Kestrion
