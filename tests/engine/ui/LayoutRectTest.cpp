/*
 * Checks the arithmetic that places a UI rectangle inside its parent, first on single rectangles
 * and then on whole canvas trees. Anchors pick a point or span in the parent, the size delta is
 * added to that span, and the anchored position moves the pivot from its reference point. Most
 * tests read results straight after a setter, with no frame between; the canvas test that steps
 * the world covers changes picked up by the frame. Expected numbers rest on a 400 × 300 parent or
 * on a 1080 × 1920 screen.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"
#include <cmath>

using namespace engine;
using uitest::UiTest;

namespace {

class LayoutRectTest : public UiTest {
protected:
    // A free UI root of 400 × 300 with its pivot in the centre: its rectangle is (−200, −150) to
    // (200, 150).
    LayoutRect& Parent() {
        SceneObject* object = world.CreateObject("Parent", nullptr, true);
        // The cast relies on the `true` above, which asks for a UI object whose transform is a
        // LayoutRect.
        auto& rect = static_cast<LayoutRect&>(object->transform());
        rect.SetSizeDelta({400, 300});
        return rect;
    }
    LayoutRect& Child(LayoutRect& parent) {
        return static_cast<LayoutRect&>(
            world.CreateObject("Child", &parent.sceneObject(), true)->transform());
    }
};

// A thousandth of a unit is allowed for rounding in the float arithmetic.
void ExpectVec(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One row holds the five inputs and what must follow from them. The local rectangle is measured
// from the pivot, the local position from the parent's pivot, and the offsets from the anchors to
// the matching corners.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;     // local rectangle
    Vector2 local; // local position x, y
    Vector2 offsetMin, offsetMax;
};

// Take "stretched across the top": the width is 400 − 40 = 360 and the height 0 + 60. The anchors'
// reference point is (0, 150), so y = 150 − 8 = 142. The lower offset is the anchored position
// minus size delta × pivot, (0 + 20, −8 − 60) = (20, −68), and the upper one adds size delta × (1
// − pivot), giving (−20, −8).
TEST_F(LayoutRectTest, AnchorsPivotsAndOffsetsGiveHandComputedRectangles) {
    const RectCase cases[] = {
        {"point anchor in the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        {"point anchor top-right, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {-100, -50, 100, 50},
         {190, 140},
         {-110, -60},
         {-10, -10}},
        {"point anchor bottom-left, pivot bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 6},
         {40, 30},
         {0, 0, 40, 30},
         {-195, -144},
         {5, 6},
         {45, 36}},
        {"stretched both ways with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-20, -10},
         {-190, -145, 380, 290},
         {5, 0},
         {15, 5},
         {-5, -5}},
        {"stretched across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -8},
         {-40, 60},
         {-180, -60, 360, 60},
         {0, 142},
         {20, -68},
         {-20, -8}},
        {"stretched, pivot in a corner",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0, 200, 300},
         {-100, -150},
         {0, 0},
         {0, 0}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent and child for each row, so earlier anchors and sizes cannot leak in.
        LayoutRect& parent = Parent();
        LayoutRect& rect = Child(parent);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.rect(), c.rect);
        ExpectVec(ToVector2(rect.localPosition()), c.local);
        ExpectVec(rect.offsetMin(), c.offsetMin);
        ExpectVec(rect.offsetMax(), c.offsetMax);
    }
}

TEST_F(LayoutRectTest, OffsetsMoveOneCornerAndKeepTheOther) {
    LayoutRect& rect = Child(Parent());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    // With the upper offset held at (0, 0), the size delta becomes (−10, −20) and the centred
    // pivot moves to (5, 10).
    rect.SetOffsetMin({10, 20});
    // Now the lower offset is held at (10, 20): the size delta is (−30 − 10, −40 − 20) = (−40,
    // −60), and the anchored position is the midpoint of the two offsets, (−10, −10).
    rect.SetOffsetMax({-30, -40});
    ExpectVec(rect.offsetMin(), {10, 20});
    ExpectVec(rect.offsetMax(), {-30, -40});
    ExpectVec(rect.sizeDelta(), {-40, -60});
    ExpectVec(rect.anchoredPosition(), {-10, -10});
    // The parent spans (−200, −150)..(200, 150): the corners are 10/20 in and 30/40 in.
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right.
    ExpectVec(ToVector2(corners[0]), {-190, -130});
    ExpectVec(ToVector2(corners[2]), {170, 110});
}

TEST_F(LayoutRectTest, ParentResizeMovesAnchoredAndStretchedChildren) {
    LayoutRect& parent = Parent();
    LayoutRect& corner = Child(parent);
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    LayoutRect& stretched = Child(parent);
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    stretched.SetSizeDelta({-20, -20});
    LayoutRect& grandchild = Child(stretched);
    grandchild.SetAnchorMin({0, 0});
    grandchild.SetAnchorMax({0, 0});
    grandchild.SetAnchoredPosition({0, 0});

    // One setter must reach two levels down without a frame. The parent now spans (−400, −300) to
    // (400, 300), so the corner child sits at 400 − 10 = 390, the stretched one is 800 − 20 = 780
    // wide, and the grandchild follows that one's bottom-left corner.
    parent.SetSizeDelta({800, 600});
    ExpectVec(ToVector2(corner.localPosition()), {390, 290});
    ExpectVec(corner.anchoredPosition(), {-10, -10});
    ExpectRect(stretched.rect(), {-390, -290, 780, 580});
    ExpectVec(ToVector2(grandchild.localPosition()), {-390, -290});
}

TEST_F(LayoutRectTest, MovingTheTransformMovesTheAnchoredPosition) {
    LayoutRect& parent = Parent();
    LayoutRect& rect = Child(parent);
    rect.SetAnchorMin({1, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetAnchoredPosition({-50, 50});
    // The anchor (1, 0) lies at (200, −150) in the parent, so the anchored position is read back
    // as (100 − 200, 0 + 150) = (−100, 150). The z value takes no part in the layout and is kept.
    rect.SetLocalPosition({100, 0, 7});
    ExpectVec(rect.anchoredPosition(), {-100, 150});
    EXPECT_FLOAT_EQ(rect.localPosition().z, 7);

    // Reparenting with the world pose kept re-reads the anchored position in the new parent.
    SceneObject* other = world.CreateObject("Other", nullptr, true);
    auto& otherRect = static_cast<LayoutRect&>(other->transform());
    otherRect.SetSizeDelta({100, 100});
    otherRect.SetPosition({1000, 0, 0});
    rect.sceneObject().SetParent(other, true);
    ExpectVec(ToVector2(rect.position()), {100, 0});
    ExpectVec(rect.anchoredPosition(), {-950, 50}); // anchor (1, 0) of other is at (1050, −50)

    // Reparenting without keeping it keeps the layout: the rectangle hangs in the new parent alike.
    rect.sceneObject().SetParent(&parent.sceneObject(), false);
    // Places the rectangle at once, with no frame in between: (200 − 950, −150 + 50) = (−750,
    // −100).
    rect.ForceUpdateRect();
    ExpectVec(rect.anchoredPosition(), {-950, 50});
    ExpectVec(ToVector2(rect.localPosition()), {-750, -100});
}

// Canvases lay their trees out again in a frame only after a change; each kind of change is caught.
TEST_F(LayoutRectTest, TheFrameLaysOutWhatWasMovedMadeOrResized) {
    Canvas& canvas = MakeCanvas("Canvas");
    LayoutRect& left = MakeRect(canvas.sceneObject(), "Left", {0, 0.5f}, {100, 0}, {100, 100});
    LayoutRect& right = MakeRect(canvas.sceneObject(), "Right", {1, 0.5f}, {-100, 0}, {200, 100});
    LayoutRect& item = MakeRect(left.sceneObject(), "Item", {1, 1}, {0, 0}, {10, 10});
    world.Step();
    // Left is centred at (100, 960) and 100 units square, so its top-right corner is at (150,
    // 1010).
    ExpectVec(ToVector2(item.position()), {150, 1010});

    // Moved without keeping its pose: placed by its anchors in the new parent.
    item.sceneObject().SetParent(&right.sceneObject(), false);
    world.Step();
    // Right is centred at (1080 − 100, 960) and is 200 × 100, which puts its top-right corner at
    // (1080, 1010).
    ExpectVec(ToVector2(item.position()), {1080, 1010});

    // Made under an inactive parent (so never woken): the next frame places it by its anchors.
    right.sceneObject().SetActive(false);
    SceneObject* late = world.CreateObject("Late", &right.sceneObject(), true);
    auto& lateRect = static_cast<LayoutRect&>(late->transform());
    // Unlike a move of a live rectangle, this one is not taken over as an anchored position: the
    // layout overwrites it with the centre of the parent.
    lateRect.SetLocalPosition({1, 2, 0});
    world.Step();
    ExpectVec(ToVector2(lateRect.localPosition()), {0, 0});

    // The root's size changes through a field: the tree follows.
    canvas.scaleFactor = 2;
    world.Step();
    // The parent is still inactive and is laid out all the same: 100 canvas units are now 200
    // pixels, so x = 1080 − 200 = 880.
    ExpectVec(ToVector2(right.position()), {880, 960});
    EXPECT_FLOAT_EQ(right.lossyScale().x, 2);

    // Set where it stands after a move from outside: put back.
    left.SetLocalPosition({0, 0, 0});
    // The same numbers it was given when made, so a setter that skipped known values without
    // regard to the move would leave it in the wrong place. At scale 2 it stands at x = 200.
    left.SetAnchoredPosition({100, 0});
    ExpectVec(ToVector2(left.position()), {200, 960});
}

TEST_F(LayoutRectTest, WorldCornersFollowScaleAndRotation) {
    LayoutRect& rect = Child(Parent());
    rect.SetSizeDelta({100, 50});
    rect.SetLocalScale({2, 2, 1});
    rect.SetLocalEulerAngles({0, 0, 90});
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Bottom-left (−50, −25) scaled to (−100, −50), then turned a quarter about z: (50, −100).
    ExpectVec(ToVector2(corners[0]), {50, -100});
    // Scale comes first, then the turn: (50, 25) becomes (100, 50), and a quarter turn maps (x, y)
    // to (−y, x).
    ExpectVec(ToVector2(corners[2]), {-50, 100});
}

TEST_F(LayoutRectTest, RootCanvasSpansTheScreenDividedByItsScale) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.sceneObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {540, 960};
    // The scaler's settings are plain fields set after it was added, so the layout is asked for
    // explicitly.
    canvas.Relayout();
    LayoutRect& root = *canvas.rectTransform();
    EXPECT_FLOAT_EQ(canvas.scaleFactor, 2);
    // The rectangle is in canvas units, 1080 / 2 by 1920 / 2, while the position below is the
    // screen centre in pixels.
    ExpectRect(root.rect(), {-270, -480, 540, 960});
    ExpectVec(ToVector2(root.position()), {540, 960});
    EXPECT_FLOAT_EQ(root.lossyScale().x, 2);

    // A full-screen child and the screen's top-right corner, in canvas units.
    LayoutRect& full = MakeRect(canvas.sceneObject(), "Full", {0, 0}, {0, 0}, {0, 0});
    full.SetAnchorMax({1, 1});
    Vector3 corners[4];
    full.GetWorldCorners(corners);
    ExpectVec(ToVector2(corners[0]), {0, 0});
    ExpectVec(ToVector2(corners[2]), {1080, 1920});

    // No Relayout or Step follows: the new size must show at once. The expected scale comes from
    // the width alone, 800 / 540 ≈ 1.48, not from the height ratio 1000 / 960. The tolerance
    // covers the rounding of the logarithm and its inverse.
    Screen::SetSize(800, 1000);
    EXPECT_NEAR(canvas.scaleFactor, std::exp2(std::log2(800.0f / 540)), 1e-5f);
    full.GetWorldCorners(corners);
    ExpectVec(ToVector2(corners[2]), {800, 1000});
}

} // namespace
