/*
 * Presses and releases two authored buttons through the input system and measures how their
 * feedback moves or scales them. Each injected pointer event is followed by one frame, which
 * delivers it and starts the animation; further steps then run it to its end. Positions are in the
 * canvas's own units, where the resting face is at y = 4.
 */
#include "FrameworkUITestSupport.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"

namespace {

using namespace fuitest;
using engine::Vector2;
using engine::Vector3;

// Feedback.json: a 1080 × 1920 overlay screen with a pressed-face button at (240, 960) whose face
// rests at (0, 4), and a scaling button at (840, 960).
class UIButtonFeedbackTest : public FrameworkUITest {
protected:
    UIButtonFeedbackTest() {
        LoadUi("Feedback");
        world.Step(1, dt);
    }
    engine::SceneObject& Find(const char* path) {
        return *engine::Engine::Get().ActiveScene().Find(std::string("UI/MenuCanvas/Root/Menu/") + path);
    }
    engine::LayoutRect& Rect(const char* path) {
        // The cast holds because objects on the canvas have a LayoutRect as their transform.
        return static_cast<engine::LayoutRect&>(Find(path).transform());
    }
    // The frame stepped here already counts towards the animation, so tests wait slightly less
    // than the full duration afterwards.
    void Pointer(Vector2 at, engine::PointerAction action) {
        engine::Input::InjectPointer(0, at, action);
        world.Step(1, dt);
    }
    static constexpr Vector2 pressedButton{240, 960};
    static constexpr Vector2 scaledButton{840, 960};
};

TEST_F(UIButtonFeedbackTest, APressSinksTheFaceTenUnitsIn80MsAndAReleaseBringsItBack) {
    engine::LayoutRect& face = Rect("Pressed/Face");
    Pointer(pressedButton, engine::PointerAction::Down);
    // After one frame the face must lie strictly between 4 and −6, which rules out a jump to the
    // pressed position.
    const float early = face.anchoredPosition().y;
    EXPECT_LT(early, 4);
    EXPECT_GT(early, -6);
    StepFor(0.07);
    EXPECT_EQ(face.anchoredPosition(), Vector2(0, -6));

    Pointer(pressedButton, engine::PointerAction::Up);
    StepFor(0.07);
    EXPECT_EQ(face.anchoredPosition(), Vector2(0, 4));
}

// The release catches the face on its way down. It must return to the resting 4, not to ten units
// above the point where it was caught, or quick taps would make the face drift.
TEST_F(UIButtonFeedbackTest, AReleaseWithin50MsComesToRestWhereThePressStarted) {
    engine::LayoutRect& face = Rect("Pressed/Face");
    Pointer(pressedButton, engine::PointerAction::Down);
    StepFor(0.03);
    Pointer(pressedButton, engine::PointerAction::Up);
    StepFor(0.2);
    EXPECT_EQ(face.anchoredPosition(), Vector2(0, 4));
}

TEST_F(UIButtonFeedbackTest, ADisabledButtonStillGivesFeedback) {
    Find("Pressed").GetComponent<Orvanta::FrameworkUI::UIButton>()->SetEnable(false);
    Pointer(pressedButton, engine::PointerAction::Down);
    StepFor(0.1);
    EXPECT_EQ(Rect("Pressed/Face").anchoredPosition(), Vector2(0, -6));
}

// The frame in Pointer and the 0.09 s after it make up the 100 ms in each direction.
TEST_F(UIButtonFeedbackTest, AScaleButtonShrinksToNinetyFourPercentIn100MsAndGrowsBack) {
    engine::LayoutRect& button = Rect("Scaled");
    Pointer(scaledButton, engine::PointerAction::Down);
    StepFor(0.09);
    EXPECT_EQ(button.localScale(), Vector3(0.94f, 0.94f, 0.94f));
    Pointer(scaledButton, engine::PointerAction::Up);
    StepFor(0.09);
    EXPECT_EQ(button.localScale(), Vector3(1, 1, 1));
}

} // namespace
