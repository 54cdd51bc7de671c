/*
 * Drives view transitions through shows and hides and checks the state a view jumps to, when its
 * end events come and what an interruption leaves behind. A test gets a Subject, calls Show or
 * Hide on its screen, steps the world and reads the event counters the Subject carries. The
 * counters add up over a test, so later waits compare with the number of ends already seen.
 * Elapsed times are compared with the authored duration within one step.
 */
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "TransitionTestSupport.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include <cmath>

namespace {

using namespace fuitest;
using engine::Vector2;

// The panel moving transition with defaults: hidden at (0, 2048), shown at (0, 0), 0.6 s each way.
class UIViewTransitionTest : public TransitionTest {
protected:
    static constexpr float hiddenY = 2048;
    static float Y(const Subject& s) { return s.rect().anchoredPosition().y; }
};

TEST_F(UIViewTransitionTest, AShowJumpsToTheHiddenStateAndEndsWhenItsSequenceCompletes) {
    Subject s = Get("MovingCanvas");
    s.screen->Show();
    EXPECT_TRUE(s.on());
    EXPECT_TRUE(s.screen->sceneObject().activeSelf());
    EXPECT_EQ(s.rect().anchoredPosition(), Vector2(0, hiddenY));
    EXPECT_EQ(s.events->startShowing, 1);

    const double took = StepUntil([&] { return s.events->endShowing > 0; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
    EXPECT_EQ(s.rect().anchoredPosition(), Vector2(0, 0));
}

TEST_F(UIViewTransitionTest, AHideDuringAShowStopsItWithoutItsEndAndHidesFromWhereItStopped) {
    Subject s = Get("MovingCanvas");
    s.screen->Show();
    StepFor(0.3);
    const float stopped = Y(s);
    // Keeps the stopping point at least 100 units from both ends, so that a jump to either of them
    // would fail the check after Hide.
    EXPECT_GT(stopped, 100);
    EXPECT_LT(stopped, hiddenY - 100);

    s.screen->Hide();
    world.Step(1, dt);
    // 2% of 2048 is about 41 units: room for the first step of the hide, yet well below the margin
    // of 100 above.
    EXPECT_NEAR(Y(s), stopped, 0.02f * hiddenY); // no jump back to the shown state
    // Counts the step already taken. The hide lasts its whole 0.6 s although it starts partway.
    const double took = dt + StepUntil([&] { return s.events->endHiding > 0; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
    EXPECT_EQ(s.events->endShowing, 0);
    EXPECT_EQ(s.rect().anchoredPosition(), Vector2(0, hiddenY));
    EXPECT_FALSE(s.on());
    EXPECT_FALSE(s.screen->sceneObject().activeSelf());

    // One more second outlasts the 0.6 s of a show, so a late end from the stopped show would
    // appear here.
    StepFor(1);
    EXPECT_EQ(s.events->endShowing, 0);
    EXPECT_EQ(s.events->endHiding, 1);
}

TEST_F(UIViewTransitionTest, AShowDuringAHideStopsItWithoutItsEndAndStartsFromTheHiddenState) {
    Subject s = Get("MovingCanvas");
    ShowFully(s);
    s.screen->Hide();
    StepFor(0.3);
    EXPECT_GT(Y(s), 0);
    EXPECT_LT(Y(s), hiddenY);

    s.screen->Show();
    EXPECT_EQ(s.rect().anchoredPosition(), Vector2(0, hiddenY));
    // ShowFully has already brought the first end, so the wait is for the second.
    const double took = StepUntil([&] { return s.events->endShowing > 1; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
    EXPECT_EQ(s.events->endHiding, 0);
    EXPECT_TRUE(s.on());
    EXPECT_TRUE(s.screen->sceneObject().activeSelf());
    EXPECT_EQ(s.rect().anchoredPosition(), Vector2(0, 0));
}

TEST_F(UIViewTransitionTest, ARepeatWhileTheSameAnimationRunsIsIgnoredByTheTransition) {
    Subject s = Get("MovingCanvas");
    s.screen->Show();
    StepFor(0.2);
    const float y = Y(s);
    s.screen->Show();
    EXPECT_EQ(Y(s), y); // no jump back to the hidden state
    // The view announces the start again although the running animation goes on untouched.
    EXPECT_EQ(s.events->startShowing, 2);
    // Includes the 0.2 s before the repeated Show. A restart would bring the total to about 0.8 s
    // and fail.
    const double took = 0.2 + StepUntil([&] { return s.events->endShowing > 0; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);

    s.screen->Hide();
    StepFor(0.2);
    s.screen->Hide();
    const double hid = 0.2 + StepUntil([&] { return s.events->endHiding > 0; });
    EXPECT_NEAR(hid, 0.6, dt + 1e-9);
    StepFor(1);
    EXPECT_EQ(s.events->endShowing, 1);
    // Two calls give two starts but one end, so code that pairs start and end events cannot rely
    // on equal counts.
    EXPECT_EQ(s.events->startHiding, 2);
    EXPECT_EQ(s.events->endHiding, 1);
}

TEST_F(UIViewTransitionTest, ShowingAShownViewPlaysTheWholeShowAgain) {
    Subject s = Get("MovingCanvas");
    ShowFully(s);
    // A finished show no longer counts as running, so unlike a repeat during the animation this
    // call starts over from the hidden state.
    s.screen->Show();
    EXPECT_EQ(s.rect().anchoredPosition(), Vector2(0, hiddenY));
    const double took = StepUntil([&] { return s.events->endShowing > 1; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
}

TEST_F(UIViewTransitionTest, EqualShownAndHiddenValuesStillTakeTheWholeDuration) {
    Subject s = Get("EqualCanvas");
    s.screen->Show();
    // There is no distance to move, yet the end must not come early: the duration alone decides
    // it.
    EXPECT_NEAR(StepUntil([&] { return s.events->endShowing > 0; }), 0.6, dt + 1e-9);
    s.screen->Hide();
    EXPECT_NEAR(StepUntil([&] { return s.events->endHiding > 0; }), 0.6, dt + 1e-9);
}

TEST_F(UIViewTransitionTest, EasesAndDurationAreAuthoredAsData) {
    // Linear: duration 1, hidden at (0, 1000); show ease 1 (Linear), hide ease 2 (InSine).
    Subject s = Get("LinearCanvas");
    s.screen->Show();
    StepFor(0.5);
    // Half of the duration on a linear ease leaves 1000 * (1 - 0.5) = 500 units.
    EXPECT_NEAR(Y(s), 1000 * (1 - engine::EvaluateEase(engine::Ease::Linear, 0.5f)), 1.5f);
    // Brings the total to 1.1 s, just past the duration of 1 s, so the show has ended before the
    // hide begins.
    StepFor(0.6);
    ASSERT_EQ(s.events->endShowing, 1);

    s.screen->Hide();
    StepFor(0.5);
    // With the usual sine formula InSine(0.5) is about 0.29, so Y is near 293. A linear hide would
    // stand at 500, which tells the two eases apart.
    EXPECT_NEAR(Y(s), 1000 * engine::EvaluateEase(engine::Ease::InSine, 0.5f), 1.5f);
    // The 50 steps of dt are the 0.5 s already stepped since Hide.
    EXPECT_NEAR(dt * 50 + StepUntil([&] { return s.events->endHiding > 0; }), 1.0, dt + 1e-9);
}

TEST_F(UIViewTransitionTest, AReloadKillingEveryTweenLeavesTheViewMidAnimationWithoutEnds) {
    Subject s = Get("MovingCanvas");
    s.screen->Show();
    StepFor(0.3);
    // Killing a tween does not complete it, so the view stays where it was and its end event does
    // not come, however long the world runs on.
    engine::Tween::KillAll();
    StepFor(1);
    EXPECT_EQ(s.events->endShowing, 0);
    // The killed show no longer counts as running: a hide now starts at once.
    s.screen->Hide();
    EXPECT_NEAR(StepUntil([&] { return s.events->endHiding > 0; }), 0.6, dt + 1e-9);
}

TEST_F(UIViewTransitionTest, ATransitionOnTheWrongKindOfViewReportsItAndEndsAtOnce) {
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "UIPanelSimpleMoving on 'Wrong' needs a UIPanelView there"));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "UIPopupSimpleMoving on 'BrokenPopup' needs a UIPopupView there with "
                                     "children \"Background\" and \"Content\""));
    // An exact count, so a further error from loading the fixture would fail here too.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 2);
    // Without a usable transition both events arrive inside the calls, with no step of the world,
    // and the hide still deactivates the screen.
    for (const char* name : {"WrongCanvas", "BrokenPopupCanvas"}) {
        SCOPED_TRACE(name);
        Subject s = Get(name);
        s.screen->Show();
        EXPECT_EQ(s.events->endShowing, 1);
        s.screen->Hide();
        EXPECT_EQ(s.events->endHiding, 1);
        EXPECT_FALSE(s.screen->sceneObject().activeSelf());
    }
}

} // namespace
