#include "FrameworkUITestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace {

using namespace fuitest;
using engine::Vector2;
using engine::Vector3;

// Feedback.json's decorations: Pulse and Spin with the defaults, Still aiming at its own resting
// position (10, 20), Bob moving to (0, 30) and back (Yoyo, 1 s, Linear).
class UILoopingTweenTest : public FrameworkUITest {
protected:
    UILoopingTweenTest() { LoadUi("Feedback"); }
    engine::SceneObject& Find(const char* name) {
        return *engine::Engine::Get().ActiveScene().Find(std::string("UI/MenuCanvas/Root/Menu/") + name);
    }
    engine::LayoutRect& Rect(const char* name) {
        return static_cast<engine::LayoutRect&>(Find(name).transform());
    }
    // Where the element's rotation takes the x axis.
    Vector3 SpinAxis() { return Find("Spin").transform().localRotation() * Vector3(1, 0, 0); }
    // Steps whole frames up to `seconds` after the scene loaded.
    void StepTo(double seconds) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        world.Step(frames - stepped, dt);
        stepped = frames;
    }
    static float Pulse(float t) { return 1 + 0.1f * engine::EvaluateEase(engine::Ease::OutQuad, t); }

    int stepped = 0;
};

TEST_F(UILoopingTweenTest, TheScalePulsesToOnePointOneAndBackEveryHalfSecondForever) {
    engine::LayoutRect& pulse = Rect("Pulse");
    const struct {
        double at;
        float scale;
    } table[] = {{0.25, Pulse(0.5f)}, {0.5, 1.1f}, {0.75, Pulse(0.5f)}, {1.0, 1.0f}, {10.25, Pulse(0.5f)}};
    for (const auto& row : table) {
        StepTo(row.at);
        EXPECT_NEAR(pulse.localScale().x, row.scale, 0.003f) << "at " << row.at;
        EXPECT_FLOAT_EQ(pulse.localScale().x, pulse.localScale().z);
    }
}

TEST_F(UILoopingTweenTest, TheSpinMakesOneWholeClockwiseTurnEveryHalfSecondAtConstantSpeed) {
    // −720 degrees a second about z, so the x axis turns clockwise: nearly down at 0.12 s, reversed at
    // 0.25 s, nearly up at 0.38 s, home at 0.5 s, and the next loop goes on without a jump.
    const struct {
        double at;
        Vector3 axis;
    } table[] = {{0.12, {0.0628f, -0.998f, 0}}, {0.25, {-1, 0, 0}},
                 {0.38, {0.0628f, 0.998f, 0}},  {0.5, {1, 0, 0}},
                 {0.62, {0.0628f, -0.998f, 0}}, {5.25, {-1, 0, 0}}};
    for (const auto& row : table) {
        StepTo(row.at);
        EXPECT_LT((SpinAxis() - row.axis).Magnitude(), 0.01f) << "at " << row.at;
    }
}

TEST_F(UILoopingTweenTest, DisablingMidLoopRestoresTheRestAndEnablingStartsTheLoopAgain) {
    engine::LayoutRect& pulse = Rect("Pulse");
    engine::LayoutRect& bob = Rect("Bob");
    StepFor(0.3);
    ASSERT_GT(pulse.localScale().x, 1.05f);
    Find("Pulse").SetActive(false);
    Find("Bob").SetActive(false);
    EXPECT_EQ(pulse.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(bob.anchoredPosition(), Vector2(0, 0));

    Find("Pulse").SetActive(true);
    Find("Bob").SetActive(true);
    StepFor(0.25);
    EXPECT_NEAR(pulse.localScale().x, Pulse(0.5f), 0.003f);
    EXPECT_NEAR(bob.anchoredPosition().y, 7.5f, 0.31f);
}

TEST_F(UILoopingTweenTest, AnAnchorTweenUsesOnlyXAndYAndATargetAtRestShowsNoMovement) {
    StepFor(1.5);
    EXPECT_NEAR(Rect("Bob").anchoredPosition().y, 15, 0.31f);
    EXPECT_EQ(Rect("Bob").localPosition().z, 0);
    EXPECT_EQ(Rect("Still").anchoredPosition(), Vector2(10, 20));
}

} // namespace
