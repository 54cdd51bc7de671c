/*
 * Converts screen points into a rectangle's local units and back, without a camera and through
 * one. Without a camera, world x and y are taken as screen pixels, while with one the point is
 * followed as a ray to the rectangle's plane. The conversion returns false when no local point can
 * be given, so the tests assert success before reading the result.
 */
#include "engine/ui/LayoutUtility.h"
#include "UiTestSupport.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

class LayoutUtilityTest : public uitest::UiTest {};

TEST_F(LayoutUtilityTest, ScreenPointToLocalPointOnAnOverlay) {
    Canvas& canvas = MakeCanvas("Canvas");
    LayoutRect& rect = MakeRect(canvas.sceneObject(), "Panel", {0, 0}, {100, 200}, {100, 100});
    rect.SetLocalScale({2, 2, 1});
    Vector2 local;
    // The panel's pivot sits at (100, 200) on the screen; 20 px right of it is 10 local units.
    ASSERT_TRUE(LayoutUtility::ScreenPointToLocalPointInRectangle(rect, {120, 180}, nullptr, local));
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, -10, 1e-4f);
    // The 100 × 100 panel at scale 2 covers (0, 100) to (200, 300) on the screen, so both points
    // lie one pixel from an edge.
    EXPECT_TRUE(LayoutUtility::RectangleContainsScreenPoint(rect, {199, 299}, nullptr));
    EXPECT_FALSE(LayoutUtility::RectangleContainsScreenPoint(rect, {201, 200}, nullptr));
    EXPECT_EQ(LayoutUtility::WorldToScreenPoint(nullptr, {3, 4, 5}), Vector2(3, 4));

    // With no width on the screen there is no way back from a pixel to a local x, so the call must
    // fail and not divide by zero.
    rect.SetLocalScale({0, 1, 1}); // scaled to nothing
    EXPECT_FALSE(LayoutUtility::ScreenPointToLocalPointInRectangle(rect, {100, 200}, nullptr, local));
}

TEST_F(LayoutUtilityTest, ScreenPointToLocalPointThroughACamera) {
    SceneObject* eye = world.CreateObject("Eye");
    eye->transform().SetPosition({0, 0, -10});
    auto& camera = eye->AddComponent<Camera>();
    camera.fieldOfView = 60;

    // A camera canvas 100 units ahead: the screen maps onto it whole.
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    // Applies the render mode and camera, which were set as plain fields.
    canvas.Relayout();
    LayoutRect& full = MakeRect(canvas.sceneObject(), "Full", {0, 0}, {0, 0}, {0, 0});
    full.SetAnchorMax({1, 1});
    Vector2 local;
    ASSERT_TRUE(LayoutUtility::ScreenPointToLocalPointInRectangle(full, {1080, 1920}, &camera, local));
    // Local units stay those of the screen, half of 1080 × 1920 from the centre, although the
    // canvas now hangs in front of the camera. The tolerance is wide because the point goes
    // through the projection.
    EXPECT_NEAR(local.x, 540, 0.05f);
    EXPECT_NEAR(local.y, 960, 0.05f);
    Vector3 corners[4];
    full.GetWorldCorners(corners);
    const Vector3 onScreen = camera.WorldToScreenPoint(corners[0]);
    EXPECT_NEAR(onScreen.x, 0, 0.05f);
    EXPECT_NEAR(onScreen.y, 0, 0.05f);
    EXPECT_NEAR(onScreen.z, 100, 1e-3f);

    // A turned world rectangle: local → world → screen → local comes back.
    SceneObject* sign = world.CreateObject("Sign", nullptr, true);
    auto& signRect = static_cast<LayoutRect&>(sign->transform());
    signRect.SetSizeDelta({4, 2});
    signRect.SetPosition({1, 2, 20});
    signRect.SetEulerAngles({0, 30, 0});
    // Hides the fixture's `world` from here on, so objects for this test must be created above
    // this line.
    const Vector3 world = signRect.TransformPoint({1.5f, -0.5f, 0});
    const Vector2 screen = LayoutUtility::WorldToScreenPoint(&camera, world);
    ASSERT_TRUE(LayoutUtility::ScreenPointToLocalPointInRectangle(signRect, screen, &camera, local));
    EXPECT_NEAR(local.x, 1.5f, 1e-3f);
    EXPECT_NEAR(local.y, -0.5f, 1e-3f);

    // A rectangle behind the camera is not hit.
    signRect.SetPosition({0, 0, -20});
    signRect.SetEulerAngles({0, 0, 0});
    EXPECT_FALSE(LayoutUtility::ScreenPointToLocalPointInRectangle(signRect, {540, 960}, &camera, local));
}

} // namespace
