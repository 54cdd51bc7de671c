/*
 * Checks how nested canvas groups combine for the elements beneath them: alpha multiplies down the
 * hierarchy, while blocking and interactability decide what pointers reach. The tests build small
 * trees of rects and images, change the groups, and query again through CanvasGroup's static
 * functions, the image's drawn alpha or the event system's raycast. No frame is stepped in
 * between, so each change has to show at once.
 */
#include "engine/ui/CanvasGroup.h"
#include "UiTestSupport.h"

using namespace engine;

namespace {

class CanvasGroupTest : public uitest::UiTest {};

TEST_F(CanvasGroupTest, AlphaMultipliesDownToAGroupThatIgnoresItsParents) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject* outer =
        &MakeRect(canvas.sceneObject(), "Outer", {0.5f, 0.5f}, {0, 0}, {100, 100}).sceneObject();
    SceneObject* inner = &MakeRect(*outer, "Inner", {0.5f, 0.5f}, {0, 0}, {100, 100}).sceneObject();
    Image& image = MakeImage(*inner, "Image", {0, 0}, {10, 10});
    image.SetColor({1, 1, 1, 0.5f});
    auto& outerGroup = outer->AddComponent<CanvasGroup>();
    auto& innerGroup = inner->AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.4f);
    // The groups give 0.5 * 0.4 = 0.2. The image's own colour alpha of 0.5 comes in only when
    // drawn, giving 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::GetAlpha(image.sceneObject()), 0.2f);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 0.1f);

    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::GetAlpha(image.sceneObject()), 0.4f);
    innerGroup.SetEnabled(false); // a disabled group counts for nothing
    // Disabling the inner group also drops its ignore flag, so the outer 0.5 applies again.
    EXPECT_FLOAT_EQ(CanvasGroup::GetAlpha(image.sceneObject()), 0.5f);

    // Alpha above 1 is clamped when set.
    innerGroup.SetAlpha(3);
    EXPECT_FLOAT_EQ(innerGroup.alpha(), 1);
}

TEST_F(CanvasGroupTest, NonBlockingGroupLetsPointersThroughToWhatIsBelow) {
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& front = MakeCanvas("Front", 1);
    Image& below = MakeImage(back.sceneObject(), "Below", {0, 0}, {200, 200});
    SceneObject* panel =
        &MakeRect(front.sceneObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200}).sceneObject();
    Image& above = MakeImage(*panel, "Above", {0, 0}, {200, 200});
    EventSystem& events = EventSystem::Get();
    // Must lie inside both 200 by 200 images, so that only canvas order and blocking decide the
    // hit.
    const Vector2 centre{540, 960};
    EXPECT_EQ(events.RaycastTopmost(centre), &above);

    auto& group = panel->AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(events.RaycastTopmost(centre), &below);

    // A group below it that ignores its parents takes blocking back.
    auto& own = above.sceneObject().AddComponent<CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(events.RaycastTopmost(centre), &above);

    EXPECT_TRUE(CanvasGroup::IsInteractable(above.sceneObject()));
    group.SetInteractable(false);
    // The image's own group shuts out the panel's setting, while the panel itself is no longer
    // interactable.
    EXPECT_TRUE(CanvasGroup::IsInteractable(above.sceneObject()));
    EXPECT_FALSE(CanvasGroup::IsInteractable(*panel));
}

} // namespace
