/*
 * Plays the vertical split transition on screens from one UI fixture and compares its parts with
 * the expected curve while world time is stepped. A test takes a Subject from Get, attaches a
 * ViewEvents to its view before calling Show, steps the world, and reads positions, alphas and
 * scales by part name. The order matters, because a view that cannot animate ends its show inside
 * the Show call itself, and a later listener would miss that end.
 */
#include "FrameworkUITestSupport.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace fuitest;
using engine::Vector2;

// SplitTransitions.json: Split (defaults, with a background), Delayed (background fade-in delay 0.5),
// Centre (with fading centre, no background) and Broken (a fading centre without its centre block).
class UIVerticalSplitTransitionTest : public FrameworkUITest {
protected:
    UIVerticalSplitTransitionTest() : manager(LoadUi("SplitTransitions")) {}

    // Holds plain pointers into the loaded UI and looks a part up again on each call. The name
    // must exist, since the result of Find is dereferenced unchecked, and rect() casts without a
    // check, so it suits just parts whose transform is a LayoutRect.
    struct Subject {
        UIBaseCanvas* screen;
        UIBaseView* view;
        engine::SceneObject& part(const char* name) const { return *view->sceneObject().Find(name); }
        engine::LayoutRect& rect(const char* name) const {
            return static_cast<engine::LayoutRect&>(part(name).transform());
        }
        float alpha(const char* name) const {
            return part(name).GetComponent<engine::CanvasGroup>()->alpha();
        }
    };
    // Takes the screen's first view, so a fixture screen needs at least one.
    Subject Get(const char* screenName) {
        UIBaseCanvas* screen = manager.GetScreenByName(screenName);
        return {screen, screen->Views()[0].Get()};
    }
    static float OutBack(float t) { return engine::EvaluateEase(engine::Ease::OutBack, t); }

    TestManager& manager;
};

TEST_F(UIVerticalSplitTransitionTest,
       AShowSlidesTheHalvesTogetherWithAnOvershootIn600MsWhileTheBackgroundFadesIn200Ms) {
    Subject s = Get("SplitCanvas");
    ViewEvents events(*s.view);
    s.screen->Show();
    EXPECT_EQ(s.rect("Top").anchoredPosition(), Vector2(0, 1200));
    EXPECT_EQ(s.rect("Bottom").anchoredPosition(), Vector2(0, -1200));
    EXPECT_EQ(s.alpha("Background"), 0);

    StepFor(0.1);
    EXPECT_NEAR(s.alpha("Background"), 0.5f, 0.051f);
    // The blocks travel 1200 units, so what is left at time t is 1200 * (1 - OutBack(t / 0.6)).
    // The tolerance of 60 is 5% of that way.
    EXPECT_NEAR(s.rect("Top").anchoredPosition().y, 1200 * (1 - OutBack(0.1f / 0.6f)), 60);
    StepFor(0.3);
    EXPECT_EQ(s.alpha("Background"), 1);
    // At 0.4 s the curve is two thirds through and already above 1, which makes 1200 * (1 -
    // OutBack) negative for Top and, mirrored, positive for Bottom.
    EXPECT_LT(s.rect("Top").anchoredPosition().y, 0) << "OutBack overshoots past the shown place";
    EXPECT_GT(s.rect("Bottom").anchoredPosition().y, 0);

    // Adds the 0.4 s stepped above, so that the total is measured from Show. The end can be seen
    // up to one step late, hence the tolerance of dt.
    const double took = 0.4 + StepUntil([&] { return events.endShowing > 0; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
    EXPECT_EQ(s.rect("Top").anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(s.rect("Bottom").anchoredPosition(), Vector2(0, 0));
}

TEST_F(UIVerticalSplitTransitionTest, ADelayedBackgroundFadeMakesTheShowEndAt700Ms) {
    Subject s = Get("DelayedCanvas");
    ViewEvents events(*s.view);
    s.screen->Show();
    StepFor(0.5);
    EXPECT_EQ(s.alpha("Background"), 0);
    EXPECT_LT(std::abs(s.rect("Top").anchoredPosition().y), 60) << "the blocks are nearly in place";
    // The delay of 0.5 s and the fade of 0.2 s make 0.7 s, longer than the 0.6 s of the blocks, so
    // the fade decides when the show ends.
    const double took = 0.5 + StepUntil([&] { return events.endShowing > 0; });
    EXPECT_NEAR(took, 0.7, dt + 1e-9);
    EXPECT_EQ(s.alpha("Background"), 1);
}

TEST_F(UIVerticalSplitTransitionTest, TheCentreFadesAlongOutBackIn200MsAndGrowsFromAThirdOver600Ms) {
    Subject s = Get("CentreCanvas");
    ViewEvents events(*s.view);
    s.screen->Show();
    EXPECT_EQ(s.alpha("Middle"), 0);
    EXPECT_NEAR(s.part("Middle").transform().localScale().x, 0.3f, 1e-6f);

    StepFor(0.05);
    const float alpha = s.alpha("Middle");
    // 0.05 s is a quarter of the 0.2 s fade, where a linear fade would have reached 0.25. The next
    // check asks for more than 0.45.
    EXPECT_NEAR(alpha, OutBack(0.25f), 0.11f);
    EXPECT_GT(alpha, 0.25f + 0.2f) << "far ahead of a linear fade";
    StepFor(0.15);
    EXPECT_EQ(s.alpha("Middle"), 1);
    EXPECT_LT(s.part("Middle").transform().localScale().x, 1.1f);
    const double took = 0.2 + StepUntil([&] { return events.endShowing > 0; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
    EXPECT_NEAR(s.part("Middle").transform().localScale().x, 1, 1e-6f);
}

TEST_F(UIVerticalSplitTransitionTest, AHideDuringAShowStartsWhereTheShowStoppedAndTheNextShowJumpsToHidden) {
    Subject s = Get("SplitCanvas");
    ViewEvents events(*s.view);
    s.screen->Show();
    StepFor(0.05);
    const float top = s.rect("Top").anchoredPosition().y, bottom = s.rect("Bottom").anchoredPosition().y;
    // These bounds make the next comparison meaningful: from between 400 and 1000, a jump to 0 or
    // to 1200 would move Top by more than the 150 allowed below.
    ASSERT_GT(top, 400);
    ASSERT_LT(top, 1000);
    s.screen->Hide();
    world.Step(1, dt);
    EXPECT_NEAR(s.rect("Top").anchoredPosition().y, top, 150);
    EXPECT_NEAR(s.rect("Bottom").anchoredPosition().y, bottom, 150);
    StepFor(0.2);
    // The hide has run for about 0.2 s and is still going, so this Show interrupts it.
    s.screen->Show();
    EXPECT_EQ(s.rect("Top").anchoredPosition(), Vector2(0, 1200));
    EXPECT_EQ(s.rect("Bottom").anchoredPosition(), Vector2(0, -1200));
    StepFor(1);
    // Just the last show reaches its end; the interrupted show and the interrupted hide report
    // none.
    EXPECT_EQ(events.endShowing, 1);
    EXPECT_EQ(events.endHiding, 0);
}

TEST_F(UIVerticalSplitTransitionTest, AMissingBlockIsReportedAndTheViewShowsAtOnce) {
    // The error is there before Show is called, because it is logged while the fixture loads.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "'Broken': a vertical split transition needs"));
    Subject s = Get("BrokenCanvas");
    ViewEvents events(*s.view);
    s.screen->Show();
    EXPECT_EQ(events.endShowing, 1);
}

} // namespace
