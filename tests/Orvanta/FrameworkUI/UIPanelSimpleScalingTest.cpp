/*
 * Checks a panel transition that scales and fades the view at the same time, with the end event
 * raised when both are done. Showing always begins at the hidden scale, whereas the fade goes on
 * from whatever alpha the panel has. The fade works on a CanvasGroup on the view's own object,
 * which is added if the scene has none. Time is advanced by hand, so durations are exact to one
 * frame.
 */
#include "Orvanta/FrameworkUI/UIPanelSimpleScaling.h"
#include "TransitionTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace fuitest;
using engine::Vector3;

// Defaults: hidden at scale 0.3, shown at 1, 0.6 s each way; the alpha fades linearly.
class UIPanelSimpleScalingTest : public TransitionTest {
protected:
    // Collects all groups instead of asking for one, so that a second group added beside an
    // authored one fails the test.
    static engine::CanvasGroup& Group(const Subject& s) {
        std::vector<engine::CanvasGroup*> groups;
        s.view->sceneObject().GetComponents(groups);
        EXPECT_EQ(groups.size(), 1u);
        return *groups.front();
    }
    static float Scale(const Subject& s) { return s.rect().localScale().x; }
};

// The added group starts fully opaque at 1; the authored one keeps its alpha of 0.
TEST_F(UIPanelSimpleScalingTest, APanelWithoutACanvasGroupGetsOneAndOneItHasIsKept) {
    Subject added = Get("ScalingCanvas");
    EXPECT_FLOAT_EQ(Group(added).alpha(), 1);
    Subject kept = Get("FadedCanvas");
    EXPECT_FLOAT_EQ(Group(kept).alpha(), 0);
}

TEST_F(UIPanelSimpleScalingTest, AShowOnAFadedPanelJumpsToTheHiddenScaleAndFadesInWhileGrowing) {
    Subject s = Get("FadedCanvas");
    s.screen->Show();
    EXPECT_EQ(s.rect().localScale(), Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(Group(s).alpha(), 0);
    StepFor(0.3);
    EXPECT_NEAR(Group(s).alpha(), 0.5f, 0.02f);
    EXPECT_GT(Scale(s), 0.3f);
    const double took = 0.3 + StepUntil([&] { return s.events->endShowing > 0; });
    // The end event can be seen only at a frame boundary, hence a tolerance of one frame plus a
    // little for rounding.
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
    EXPECT_FLOAT_EQ(Group(s).alpha(), 1);
    EXPECT_EQ(s.rect().localScale(), Vector3(1, 1, 1));
}

TEST_F(UIPanelSimpleScalingTest, AShowDuringAHideJumpsTheScaleButFadesOnFromTheAlphaTheHideLeft) {
    Subject s = Get("ScalingCanvas");
    ShowFully(s);
    s.screen->Hide();
    StepFor(0.3);
    const float left = Group(s).alpha();
    EXPECT_NEAR(left, 0.5f, 0.02f);

    s.screen->Show();
    EXPECT_EQ(s.rect().localScale(), Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(Group(s).alpha(), left);
    StepFor(0.3);
    // Half of the duration covers half of what was left to fade: from about 0.5 the alpha reaches
    // about 0.75.
    EXPECT_NEAR(Group(s).alpha(), left + (1 - left) * 0.5f, 0.02f);
    StepFor(0.4);
    // By now 0.7 s have passed since the second show, so the interrupted hide would have ended
    // too. It must not raise its end event, or the panel would be switched off while shown. The
    // two ends of showing include the one from ShowFully.
    EXPECT_EQ(s.events->endHiding, 0);
    EXPECT_EQ(s.events->endShowing, 2);
    EXPECT_TRUE(s.on());
}

TEST_F(UIPanelSimpleScalingTest, AHideFadesOutAndShrinksOverTheDuration) {
    Subject s = Get("ScalingCanvas");
    ShowFully(s);
    s.screen->Hide();
    const double took = StepUntil([&] { return s.events->endHiding > 0; });
    EXPECT_NEAR(took, 0.6, dt + 1e-9);
    EXPECT_FLOAT_EQ(Group(s).alpha(), 0);
    EXPECT_EQ(s.rect().localScale(), Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_FALSE(s.on());
}

} // namespace
