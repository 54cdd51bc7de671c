/*
 * Runs tweens on a position, a fill amount and two alphas side by side, then checks them midway
 * and after the longest has ended. All of them advance only as the test world steps, so elapsed
 * time is under the test's control. A last tween loses its target while running and must become
 * inactive.
 */
#include "engine/ui/UiTween.h"
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichLabel.h"

using namespace engine;

namespace {

class UiTweenTest : public uitest::UiTest {};

TEST_F(UiTweenTest, UiValuesReachTheirTargets) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(canvas.sceneObject(), "Bar", {10, 20}, {100, 10});
    LayoutRect& rect = *image.rectTransform();
    auto& group = canvas.sceneObject().AddComponent<CanvasGroup>();
    auto& label = MakeRect(canvas.sceneObject(), "Label", {0.5f, 0.5f}, {0, 0}, {10, 10})
                      .sceneObject()
                      .AddComponent<RichLabel>();
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0);

    UiTween::AnchorPosY(rect, 370, 2).SetEase(Ease::Linear);
    UiTween::FillAmount(image, 0.5f, 1);
    UiTween::Fade(group, 0, 0.5f);
    UiTween::Fade(label, 0.25f, 0.5f);
    world.StepSeconds(1);
    // From 20 to 370 over 2 seconds, one second gives 20 + 350 / 2 = 195.
    EXPECT_NEAR(rect.anchoredPosition().y, 195, 0.5f); // half way, linear
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 10);
    // Brings the total to 2.1 seconds, past the longest duration of 2.
    world.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 370);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_FLOAT_EQ(label.alpha(), 0.25f);

    // Destroying the animated component ends its tween without touching it again.
    Tween colour = UiTween::Color(image, Color::red(), 1);
    world.Step();
    DestroyImmediate(&image);
    world.Step(5);
    EXPECT_FALSE(colour.IsActive());
}

} // namespace
