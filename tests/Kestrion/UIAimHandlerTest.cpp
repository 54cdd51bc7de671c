/*
 * Checks how the aim marker is placed by drags and tinted by what the craft aims at. The fixture
 * builds a canvas with one marker and moves it to a basic offset that the handler picks up in its
 * first frame, so a placement test must step the world once before it drags. Placement happens
 * inside the drag event and is read at once, whereas the tint is refreshed per frame and needs
 * steps.
 */
#include "Kestrion/UIAimHandler.h"

#include "Kestrion/InputManager.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/Weapon.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "tests/Kestrion/StateTestSupport.h"

namespace Orvanta::Kestrion {
namespace {

using engine::Vector2;

// Differs from zero on both axes, so a handler that placed the marker absolutely instead of
// relative to this offset would fail.
constexpr Vector2 kBasicOffset{30, -20};

class UIAimHandlerTest : public testing::StateTest {
protected:
    UIAimHandlerTest() {
        engine::SceneObject* canvas = world.CreateObject("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* marker = world.CreateObject("Aim", canvas, true);
        // The cast is unchecked and relies on the marker having been created with a LayoutRect as
        // its transform.
        rect = static_cast<engine::LayoutRect*>(&marker->transform());
        image = &marker->AddComponent<engine::Image>();
        handler = &marker->AddComponent<UIAimHandler>();
        handler->aim = image;
        // Placed after the handler woke: the first frame, not the wake, takes the basic offset.
        rect->SetAnchoredPosition(kBasicOffset);
    }

    // Raised with pointer 0 on the static event, so the handler moves the marker before this
    // returns.
    static void Drag(Vector2 position) { InputManager::OnDrag.Raise(InputEventArgs(0, position)); }
    Vector2 Offset() const { return rect->anchoredPosition() - kBasicOffset; }

    engine::LayoutRect* rect = nullptr;
    engine::Image* image = nullptr;
    UIAimHandler* handler = nullptr;
};

// The offset is measured from the basic offset. A pointer from -200 to 200 spans the whole range
// on each axis, with zero at the middle of the range and y reversed.
struct PlacementCase {
    Vector2 horizontalRange;
    Vector2 verticalRange;
    Vector2 pointer;
    Vector2 offset;
};

class UIAimHandlerPlacementTest : public UIAimHandlerTest,
                                  public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(UIAimHandlerPlacementTest, TheAbsolutePointerPositionPlacesTheMarker) {
    const PlacementCase& c = GetParam();
    handler->horizontalRange = c.horizontalRange;
    handler->verticalRange = c.verticalRange;
    world.Step();
    Drag(c.pointer);
    EXPECT_NEAR(Offset().x, c.offset.x, 1e-3f);
    EXPECT_NEAR(Offset().y, c.offset.y, 1e-3f);
}

constexpr Vector2 kDefault{-400, 400};

// For the range -100 to 300 the middle is 100 and half the width 200, so x = 0 gives 100 and x =
// 200 gives 300. For -50 to 150 the middle is 50 and half the width 100, so y = 200 gives 50 - 100
// = -50. Pointers beyond 200 either way stop at the ends of the range.
INSTANTIATE_TEST_SUITE_P(Ranges, UIAimHandlerPlacementTest,
                         ::testing::Values(PlacementCase{kDefault, kDefault, {100, 50}, {200, -100}},
                                           PlacementCase{kDefault, kDefault, {0, 0}, {0, 0}},
                                           PlacementCase{kDefault, kDefault, {-50, -100}, {-100, 200}},
                                           PlacementCase{kDefault, kDefault, {200, 200}, {400, -400}},
                                           PlacementCase{kDefault, kDefault, {900, 1500}, {400, -400}},
                                           PlacementCase{kDefault, kDefault, {-900, -1500}, {-400, 400}},
                                           PlacementCase{{-100, 300}, {-50, 150}, {0, 0}, {100, 50}},
                                           PlacementCase{{-100, 300}, {-50, 150}, {200, 200}, {300, -50}},
                                           PlacementCase{
                                               {-100, 300}, {-50, 150}, {-1000, -1000}, {-100, 150}}));

TEST_F(UIAimHandlerTest, StartAndEndLeaveTheMarkerAndADisabledHandlerHearsNothing) {
    world.Step();
    // As a drag this position would shift the marker by (200, -100), so an unmoved marker shows
    // that start and end events do not place it.
    InputManager::OnStartDrag.Raise(InputEventArgs(0, {100, 50}));
    InputManager::OnEndDrag.Raise(InputEventArgs(0, {100, 50}));
    world.Step(3);
    EXPECT_EQ(rect->anchoredPosition(), kBasicOffset);
    handler->SetEnabled(false);
    Drag({100, 50});
    EXPECT_EQ(rect->anchoredPosition(), kBasicOffset);
}

TEST_F(UIAimHandlerTest, TheTintFollowsTheCraftsAimEveryFrame) {
    PlayerManager* craft = SpawnCraft();
    ASSERT_NE(craft, nullptr);
    engine::SceneObject* enemy = world.CreateObject("Enemy");
    enemy->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    enemy->transform().SetPosition({0, 0, 20});
    // Centred 20 units ahead on the craft's +Z axis, the box reaches 2 units to each side and has
    // its front face at z = 19.5.
    enemy->AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    world.Step(3);
    EXPECT_EQ(image->color(), UIAimHandler::kCaptureColor);

    // Turns the gun to the side, away from the box, so the tint has to fall back to white. Turning
    // it back below shows that the capture colour returns as well.
    craft->UpdateWeaponRotation(0, 90);
    world.Step(3);
    EXPECT_EQ(image->color(), engine::Color::white());
    EXPECT_EQ(rect->anchoredPosition(), kBasicOffset) << "the marker moves only with drags";

    craft->UpdateWeaponRotation(0, 0);
    world.Step(3);
    EXPECT_EQ(image->color(), UIAimHandler::kCaptureColor);
}

TEST_F(UIAimHandlerTest, WithoutACraftTheMarkerStaysWhite) {
    // Starting from red proves that the handler writes white itself, which an image that was
    // already white could not show.
    image->SetColor(engine::Color::red());
    world.Step();
    EXPECT_EQ(image->color(), engine::Color::white());
}

} // namespace
} // namespace Orvanta::Kestrion
