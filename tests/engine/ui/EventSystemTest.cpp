/*
 * Feeds mouse and touch events into the UI and compares, as one string, which handlers ran and in
 * what order. Probes on the scene objects write to a journal shared between tests, and `Take`
 * hands over what was written since the last call, so an expectation covers the steps just before
 * it. The raycast tests skip the journal and ask the event system directly which graphics lie
 * under a point. Distances matter: a press 9.9 pixels from its start is still a click and one 11.4
 * pixels away is a drag, so changing a coordinate can change the expected events.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::AddProbe;
using uitest::PointerProbe;

namespace {

constexpr PointerAction Down = PointerAction::Down;
constexpr PointerAction Move = PointerAction::Move;
constexpr PointerAction Up = PointerAction::Up;
constexpr int mouse = Input::mouseLeft;

// Screen points: the canvas centre is (540, 960).
class EventSystemTest : public uitest::UiTest {
protected:
    // The journal outlives a single test, so entries left by an earlier one would otherwise turn
    // up in the first `Take` here.
    EventSystemTest() { PointerProbe::Journal().clear(); }

    // An image centred `x` pixels right of the screen centre, 200 × 200, with a probe.
    PointerProbe& Target(SceneObject& parent, const std::string& label, float x = 0) {
        Image& image = MakeImage(parent, label, {x, 0}, {200, 200});
        return AddProbe(image.sceneObject(), label);
    }
};

TEST_F(EventSystemTest, ClickIsDownThenUpThenClick) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Positions are part of the text here, which shows that up and click carry the release point
    // and not the press point.
    Target(canvas.sceneObject(), "A").withPositions = true;
    Pointer(mouse, {540, 960}, Down);
    EXPECT_EQ(PointerProbe::Take(), "down A (540,960), init A (540,960)");
    Pointer(mouse, {543, 961}, Up);
    EXPECT_EQ(PointerProbe::Take(), "up A (543,961), click A (543,961)");

    // The pointer's data can still be read after the release: the press position stays at the
    // point of the down event, while the pressed object is already cleared.
    const PointerEventData* data = EventSystem::Get().GetPointer(mouse);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pressPosition, Vector2(540, 960));
    EXPECT_EQ(data->button, PointerButton::Left);
    EXPECT_EQ(data->clickCount, 1);
    EXPECT_FALSE(data->pointerPress);
}

// The distance is measured from the press point, not from the previous position: the second move
// is only √58 ≈ 7.6 px long but ends 11.4 px from (540, 960), and that starts the drag.
TEST_F(EventSystemTest, DragPastTheThresholdBeginsDragsAndEnds) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& probe = Target(canvas.sceneObject(), "A");
    probe.withPositions = true;
    Pointer(0, {540, 960}, Down);
    PointerProbe::Take();
    Pointer(0, {546, 960}, Move); // 6 px: still a press
    Pointer(0, {549, 967}, Move); // √130 ≈ 11.4 px: the drag begins
    EXPECT_EQ(PointerProbe::Take(), "begin A p0 (549,967), drag A p0 (549,967)");
    // Delta, unlike the threshold, counts from the previous position: (549, 967) − (546, 960) =
    // (3, 7).
    EXPECT_EQ(EventSystem::Get().GetPointer(0)->delta, Vector2(3, 7));
    Pointer(0, {600, 990}, Move);
    // Released over the object it pressed and dragged: it is clicked too, then the drag ends.
    Pointer(0, {610, 990}, Up);
    // The release lies 10 px from the last move, so it first gives a drag of its own at (610, 990)
    // and then the up, click and end events.
    EXPECT_EQ(PointerProbe::Take(), "drag A p0 (600,990), drag A p0 (610,990), up A p0 (610,990), click A p0 "
                                    "(610,990), end A p0 (610,990)");
}

TEST_F(EventSystemTest, MovementInsideTheThresholdStaysAClick) {
    Canvas& canvas = MakeCanvas("Canvas");
    Target(canvas.sceneObject(), "A");
    // Queued in one go and handled by one Step: down, move and up must come out in the order they
    // were put in, not merged into a final state.
    Input::InjectPointer(mouse, {540, 960}, Down);
    Input::InjectPointer(mouse, {547, 967}, Move); // √98 ≈ 9.9 px
    Input::InjectPointer(mouse, {547, 967}, Up);
    world.Step();
    EXPECT_EQ(PointerProbe::Take(), "down A, init A, up A, click A");
}

// A covers x from 140 to 340 and B from 740 to 940. The press at 240 ties the pointer to A, so B
// gets nothing although the pointer is released over it. The Up repeats the last position, so it
// adds no further drag.
TEST_F(EventSystemTest, UpAndEndDragGoWhereThePressWentAndNoClickElsewhere) {
    Canvas& canvas = MakeCanvas("Canvas");
    Target(canvas.sceneObject(), "A", -300);
    Target(canvas.sceneObject(), "B", 300);
    Pointer(mouse, {240, 960}, Down);
    Pointer(mouse, {840, 960}, Move);
    Pointer(mouse, {840, 960}, Up);
    EXPECT_EQ(PointerProbe::Take(), "down A, init A, begin A, drag A, up A, end A");

    // Released over nothing: no click either.
    Pointer(mouse, {240, 960}, Down);
    // No Move comes before this Up: the jump itself passes the threshold, so begin and drag are
    // sent from the release event before up and end.
    Pointer(mouse, {1000, 100}, Up);
    EXPECT_EQ(PointerProbe::Take(), "down A, init A, begin A, drag A, up A, end A");
}

// Events of the two pointers are interleaved, and the expected text keeps the order of injection.
// In the first Step pointer 0 moves 40 px and starts a drag while pointer 1 moves 5 px and stays a
// press; a threshold or press object shared between them would mix these up.
TEST_F(EventSystemTest, TwoPointersAtOnceKeepTheirOwnState) {
    Canvas& canvas = MakeCanvas("Canvas");
    Target(canvas.sceneObject(), "A", -300);
    Target(canvas.sceneObject(), "B", 300);
    Input::InjectPointer(0, {240, 960}, Down);
    Input::InjectPointer(1, {840, 960}, Down);
    Input::InjectPointer(0, {240, 1000}, Move);
    Input::InjectPointer(1, {845, 960}, Move);
    world.Step();
    Input::InjectPointer(1, {845, 960}, Up);
    // Another 10 px on from (240, 1000): as the drag is already running, any such step is reported
    // without a new threshold check, so a drag comes before the up.
    Input::InjectPointer(0, {240, 1010}, Up);
    world.Step();
    EXPECT_EQ(PointerProbe::Take(),
              "down A p0, init A p0, down B p1, init B p1, begin A p0, drag A p0, up B p1, click B p1, "
              "drag A p0, up A p0, click A p0, end A p0");
}

// The text is the graphic that gets hit, since the plain rectangles have nothing to draw. From it
// the search climbs past Row, whose probe is disabled, to Panel, and Panel receives the whole
// sequence.
TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject* panel =
        &MakeRect(canvas.sceneObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400}).sceneObject();
    AddProbe(*panel, "Panel");
    SceneObject* row = &MakeRect(*panel, "Row", {0.5f, 0.5f}, {0, 0}, {400, 400}).sceneObject();
    AddProbe(*row, "Row").SetEnabled(false); // disabled handlers do not count
    auto& label = row->AddComponent<Text>();
    label.SetText("no handlers here");
    Pointer(mouse, {540, 960}, Down);
    Pointer(mouse, {540, 960}, Up);
    EXPECT_EQ(PointerProbe::Take(), "down Panel, init Panel, up Panel, click Panel");
}

// Press and drag look for their handlers separately. The button takes the down but has no drag
// interface, so the list takes the drag. When the drag begins, the button gets its up early,
// between the list's begin and first drag, and it loses the click even though the pointer is back
// over it at the end.
TEST_F(EventSystemTest, DraggingAnAncestorCancelsTheChildsPressAndClick) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject* list =
        &MakeRect(canvas.sceneObject(), "List", {0.5f, 0.5f}, {0, 0}, {400, 400}).sceneObject();
    AddProbe(*list, "List");
    // Writes to the probes' journal, so the order between the button's events and the list's is
    // visible in one string. Giving it a drag interface would keep the drag from reaching the
    // list.
    struct Button : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        void OnPointerDown(PointerEventData&) override { PointerProbe::Journal().push_back("down Button"); }
        void OnPointerUp(PointerEventData&) override { PointerProbe::Journal().push_back("up Button"); }
        void OnPointerClick(PointerEventData&) override { PointerProbe::Journal().push_back("click Button"); }
    };
    Image& button = MakeImage(*list, "Button", {0, 0}, {100, 100});
    button.sceneObject().AddComponent<Button>();
    Pointer(mouse, {540, 960}, Down);
    Pointer(mouse, {540, 1000}, Move);
    // Moving back 40 px is one more drag for the list. The button has had its up already and gets
    // no second one.
    Pointer(mouse, {540, 960}, Up);
    EXPECT_EQ(PointerProbe::Take(),
              "down Button, init List, begin List, up Button, drag List, drag List, end List");
}

TEST_F(EventSystemTest, TopmostIsTheLastDrawnTarget) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    Canvas& later = MakeCanvas("Later", 0);
    Image& first = MakeImage(low.sceneObject(), "First", {0, 0}, {200, 200});
    Image& second = MakeImage(low.sceneObject(), "Second", {0, 0}, {200, 200});
    Image& onHigh = MakeImage(high.sceneObject(), "OnHigh", {0, 0}, {200, 200});
    Image& onLater = MakeImage(later.sceneObject(), "OnLater", {0, 0}, {200, 200});
    EventSystem& events = EventSystem::Get();
    std::vector<Graphic*> hits;
    events.RaycastAll({540, 960}, hits);
    // Front to back: the higher sorting order comes first, then of two canvases with order 0 the
    // one made later, then within a canvas the later sibling.
    EXPECT_EQ(hits, (std::vector<Graphic*>{&onHigh, &onLater, &second, &first}));

    // From here the front target is taken away in a different way at each step, so the next one
    // behind it must come up.
    onHigh.SetRaycastTarget(false);
    EXPECT_EQ(events.RaycastTopmost({540, 960}), &onLater);
    later.SetEnabled(false);
    EXPECT_EQ(events.RaycastTopmost({540, 960}), &second);
    second.sceneObject().SetActive(false);
    EXPECT_EQ(events.RaycastTopmost({540, 960}), &first);
    // The image reaches from y = 860 to 1060.
    EXPECT_EQ(events.RaycastTopmost({540, 1061}), nullptr); // just outside the top edge
}

// Raycasts reuse what they gathered until something changes: each change below must show at once.
TEST_F(EventSystemTest, RaycastsSeeEveryChangeToTheirTargetsAtOnce) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 1);
    Image& first = MakeImage(low.sceneObject(), "First", {0, 0}, {200, 200});
    Image& second = MakeImage(low.sceneObject(), "Second", {0, 0}, {200, 200});
    EventSystem& events = EventSystem::Get();
    const Vector2 centre{540, 960};
    EXPECT_EQ(events.RaycastTopmost(centre), &second);

    second.sceneObject().SetAsFirstSibling(); // drawn first now, under the other
    EXPECT_EQ(events.RaycastTopmost(centre), &first);
    // Not keeping the world pose leaves the anchored position (0, 0), so the image is still under
    // the centre point in its new canvas.
    second.sceneObject().SetParent(&high.sceneObject(), false);
    EXPECT_EQ(events.RaycastTopmost(centre), &second);
    // A plain field with no setter to report the change, yet the next raycast must see it: 2 now
    // beats the other canvas's 1.
    low.sortingOrder = 2;
    EXPECT_EQ(events.RaycastTopmost(centre), &first);

    // A group that lets pointers through, then disabled, then blocking again.
    auto& group = first.sceneObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(events.RaycastTopmost(centre), &second);
    group.SetEnabled(false);
    EXPECT_EQ(events.RaycastTopmost(centre), &first);
    group.SetEnabled(true);
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(events.RaycastTopmost(centre), &first);

    // A disabled canvas inside a tree hides what is under it.
    SceneObject& panel = MakeRect(low.sceneObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200}).sceneObject();
    Image& inPanel = MakeImage(panel, "InPanel", {0, 0}, {200, 200});
    EXPECT_EQ(events.RaycastTopmost(centre), &inPanel);
    auto& nested = panel.AddComponent<Canvas>();
    nested.SetEnabled(false);
    EXPECT_EQ(events.RaycastTopmost(centre), &first);

    // One destroyed is gone at once, and its canvas with nothing left to hit does not stand in the way.
    engine::Destroy(&first.sceneObject());
    EXPECT_EQ(events.RaycastTopmost(centre), &second);
    world.Step();
    EXPECT_EQ(events.RaycastTopmost(centre), &second);
    engine::Destroy(&low.sceneObject());
    world.Step();
    EXPECT_EQ(events.RaycastTopmost(centre), &second);
}

TEST_F(EventSystemTest, DoubleClickCountsWithinAShortTime) {
    Canvas& canvas = MakeCanvas("Canvas");
    Target(canvas.sceneObject(), "A");
    // The second click follows the first within a few frames at the same spot and so counts as 2.
    for (int i = 0; i < 2; ++i) {
        Pointer(mouse, {540, 960}, Down);
        Pointer(mouse, {540, 960}, Up);
    }
    EXPECT_EQ(EventSystem::Get().GetPointer(mouse)->clickCount, 2);
    world.StepSeconds(0.5);
    // The count is already set on the press: after half a second's pause it starts again at 1
    // before any release.
    Pointer(mouse, {540, 960}, Down);
    EXPECT_EQ(EventSystem::Get().GetPointer(mouse)->clickCount, 1);
}

} // namespace
