/*
 * Clicks the Play button of the ScreenTree scene through injected pointer input and checks who
 * hears of it. A click reaches both the calls authored in the scene, seen through the counter
 * component, and listeners added in code. The press and release feedback is counted separately,
 * because it runs even when the button is disabled.
 */
#include "Orvanta/FrameworkUI/UIButton.h"
#include "FrameworkUITestSupport.h"
#include "engine/input/Input.h"

namespace {

using namespace fuitest;
using Orvanta::FrameworkUI::UIButton;

// A plain function serves as the listener so that the same pointer can be passed to
// RemoveListener. Its count therefore lives outside the fixture, whose constructor sets it back to
// zero for each test.
int codeClicks = 0;
void CountCodeClick() {
    ++codeClicks;
}

class UIButtonTest : public FrameworkUITest {
protected:
    UIButtonTest() {
        LoadUi("ScreenTree");
        engine::Scene& scene = engine::Engine::Get().ActiveScene();
        engine::SceneObject* play = scene.Find("UI/MainMenuCanvas/Root/Menu/Play");
        button = play->GetComponent<UIButton>();
        feedback = play->GetComponent<TestButtonFeedback>();
        counter = scene.Find("Counter")->GetComponent<ClickCounter>();
        codeClicks = 0;
        world.Step(1, dt);
    }

    // Presses and releases over the Play button, which sits at the screen's centre.
    void Click() {
        // The release lands two units right and one up from the press, so a small slip of the
        // finger must still count as a click. Press and release get a frame each.
        engine::Input::InjectPointer(0, {540, 960}, engine::PointerAction::Down);
        world.Step(1, dt);
        engine::Input::InjectPointer(0, {542, 961}, engine::PointerAction::Up);
        world.Step(1, dt);
    }

    UIButton* button = nullptr;
    TestButtonFeedback* feedback = nullptr;
    ClickCounter* counter = nullptr;
};

TEST_F(UIButtonTest, AClickInvokesTheAuthoredCallsAndTheCodeListeners) {
    button->OnClick().AddListener(&CountCodeClick);
    Click();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(codeClicks, 1);
    EXPECT_EQ(feedback->downs, 1);
    EXPECT_EQ(feedback->ups, 1);

    button->OnClick().RemoveListener(&CountCodeClick);
    Click();
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(codeClicks, 1);
}

TEST_F(UIButtonTest, ADisabledButtonIgnoresClicksButItsFeedbackStillPlays) {
    button->SetEnable(false);
    Click();
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(feedback->downs, 1);
    EXPECT_EQ(feedback->ups, 1);

    button->SetEnable(true);
    Click();
    // The total is 1, not 2: the click made while disabled is dropped and not delivered later.
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(feedback->downs, 2);
}

// Loading the scene has initialised the button already, so these calls are the second and third
// and must leave the feedback's count at 1.
TEST_F(UIButtonTest, InitializeRunsOnceHoweverOftenItIsCalled) {
    button->Initialize();
    button->Initialize();
    EXPECT_EQ(feedback->initializations, 1);
}

} // namespace
