/*
 * Runs the same timing checks on two popup transitions, one that moves Content and one that scales
 * it. The parameter names the screen and the values to expect, and Value() hides which property is
 * animated. Content, the faded Background and Content's own fade run on different clocks, so the
 * tests sample between their ends. A second fixture checks which children receive the CanvasGroups
 * that these fades need.
 */
#include "Orvanta/FrameworkUI/UIPopupSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPopupSimpleScaling.h"
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "TransitionTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include <ostream>
#include <string>

namespace {

using namespace fuitest;
using Orvanta::FrameworkUI::UIPopupView;

// Both popups have duration 0.1 and the default alphas (background 0 hidden, 0.6 shown).
struct PopupCase {
    const char* screen;
    float hidden; // the animated value of Content: anchored y, or scale x
    float shown;
    bool moves;
};
// GoogleTest finds this overload by argument lookup and prints the screen's name instead of raw
// bytes when a case fails.
void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.screen;
}
const PopupCase popupCases[] = {
    {"PopupMovingCanvas", 0, 1200, true},
    {"PopupScalingCanvas", 0.3f, 1, false},
};

class UIPopupTransitionTest : public TransitionTest, public ::testing::WithParamInterface<PopupCase> {
protected:
    UIPopupTransitionTest() : s(Get(GetParam().screen)), popup(*dynamic_cast<UIPopupView*>(s.view)) {}

    float Value() const {
        engine::LayoutRect& content = *popup.Content();
        return GetParam().moves ? content.anchoredPosition().y : content.localScale().x;
    }
    float ContentAlpha() const { return popup.Content()->GetComponent<engine::CanvasGroup>()->alpha(); }
    float BackgroundAlpha() const { return popup.Background()->GetComponent<engine::CanvasGroup>()->alpha(); }

    // Has to stay declared before popup: members are initialised in this order, and popup is taken
    // from s.view.
    Subject s;
    UIPopupView& popup;
};

TEST_P(UIPopupTransitionTest, AShowStartsHiddenAndEndsWhenTheContentFadeEnds) {
    s.screen->Show();
    EXPECT_FLOAT_EQ(Value(), GetParam().hidden);
    EXPECT_FLOAT_EQ(ContentAlpha(), 0);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0);

    // Movement and background are done at 0.1 s, but the content fade takes 0.2 s, so its alpha is
    // 0.11 / 0.2 = 0.55 here. The show ends with that slower fade.
    StepFor(0.11);
    EXPECT_NEAR(Value(), GetParam().shown, 1e-4f);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.6f);
    EXPECT_NEAR(ContentAlpha(), 0.55f, 0.02f);
    const double took = 0.11 + StepUntil([&] { return s.events->endShowing > 0; });
    EXPECT_NEAR(took, 0.2, dt + 1e-9);
    EXPECT_FLOAT_EQ(ContentAlpha(), 1);
}

// Movement and background finish at 0.1 s, yet Content stays opaque until 0.3 s and then fades for
// 0.2 s. The samples fall at 0.11 s, at 0.29 s just before the fade, and at 0.4 s, halfway through
// it. The view goes off when the fade ends at 0.5 s.
TEST_P(UIPopupTransitionTest, AShortHideKeepsTheContentVisibleUntilPointThreeAndEndsAtPointFive) {
    ShowFully(s);
    s.screen->Hide();
    StepFor(0.11);
    EXPECT_FLOAT_EQ(Value(), GetParam().hidden);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0);
    EXPECT_FLOAT_EQ(ContentAlpha(), 1);
    StepFor(0.18);
    EXPECT_FLOAT_EQ(ContentAlpha(), 1);
    StepFor(0.11);
    EXPECT_NEAR(ContentAlpha(), 0.5f, 0.02f);
    EXPECT_EQ(s.events->endHiding, 0);
    const double took = 0.4 + StepUntil([&] { return s.events->endHiding > 0; });
    EXPECT_NEAR(took, 0.5, dt + 1e-9);
    EXPECT_FLOAT_EQ(ContentAlpha(), 0);
    EXPECT_FALSE(s.on());
}

INSTANTIATE_TEST_SUITE_P(Popups, UIPopupTransitionTest, ::testing::ValuesIn(popupCases),
                         [](const auto& info) {
                             // Gives the tests names ending in "Moving" or "Scaling" in place of
                             // an index.
                             return std::string(info.param.moves ? "Moving" : "Scaling");
                         });

// Plain tests need a fixture of their own, because the one above calls GetParam(), which works
// only in parameterised tests.
class UIPopupPartsTest : public TransitionTest {};

TEST_F(UIPopupPartsTest, CanvasGroupsGoOnTheLaterContentAndOnBackgroundKeepingOneThere) {
    Subject moving = Get("PopupMovingCanvas");
    auto& movingPopup = *dynamic_cast<UIPopupView*>(moving.view);
    engine::SceneObject& object = moving.view->sceneObject();
    ASSERT_EQ(object.childCount(), 3u);
    // Child 2 is the one taken as Content and given a group. Child 1 must stay without one, and
    // child 0 gets the group for the background.
    EXPECT_EQ(movingPopup.Content(), &object.GetChild(2)->transform());
    EXPECT_NE(object.GetChild(2)->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(object.GetChild(1)->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NE(object.GetChild(0)->GetComponent<engine::CanvasGroup>(), nullptr);

    // The authored group on Background is the one faded: shown, it reads the shown alpha.
    Subject scaling = Get("PopupScalingCanvas");
    auto& scalingPopup = *dynamic_cast<UIPopupView*>(scaling.view);
    std::vector<engine::CanvasGroup*> groups;
    scalingPopup.Background()->sceneObject().GetComponents(groups);
    ASSERT_EQ(groups.size(), 1u);
    // Initialising leaves the authored 0.25 alone; it takes a show to bring the same group to 0.6.
    EXPECT_FLOAT_EQ(groups[0]->alpha(), 0.25f);
    ShowFully(scaling);
    EXPECT_FLOAT_EQ(groups[0]->alpha(), 0.6f);
}

} // namespace
