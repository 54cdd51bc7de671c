/*
 * Checks how a scroll view nested in other drag handlers decides who owns a drag. When the drag
 * starts mainly along an axis the view cannot scroll, begin, drag and end go to the enabled
 * handlers on its ancestors; otherwise the view scrolls its own content. The choice is made at the
 * start and holds until release. Probes on the ancestors write what they receive into a shared
 * journal, which the tests compare with the content's position.
 */
#include "Orvanta/ScrollRectExt.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A vertical-only list inside a page: Canvas (probe "canvas") > Page (probe "page", a disabled
// probe "off") > List (ScrollRectExt, view 400 × 400 at the screen centre) > Content (400 × 1000).
class ScrollRectExtTest : public uitest::UiTest {
protected:
    ScrollRectExtTest() {
        Canvas& canvas = MakeCanvas("Canvas");
        uitest::AddProbe(canvas.sceneObject(), "canvas");
        LayoutRect& page = MakeRect(canvas.sceneObject(), "Page", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        uitest::AddProbe(page.sceneObject(), "page");
        // The disabled probe writes nothing: "off" appears in none of the expected journals,
        // though it sits on the same object as "page".
        uitest::AddProbe(page.sceneObject(), "off").SetEnabled(false);
        Image& view = MakeImage(page.sceneObject(), "List", {0, 0}, {400, 400});
        LayoutRect& content = MakeRect(view.sceneObject(), "Content", {0.5f, 1}, {0, 0}, {400, 1000});
        // Anchor and pivot are both at the top centre, so position (0, 0) lines the content's top
        // up with the view's top.
        content.SetPivot({0.5f, 1});
        list = &view.sceneObject().AddComponent<ScrollRectExt>();
        list->content = &content;
        list->horizontal = false;
        // Unrestricted movement lets the content go past its ends; a clamped view would not keep
        // the -20 expected after a downward drag.
        list->movementType = MovementType::Unrestricted;
        // Take returns the journal and empties it. The journal is shared between tests, so it is
        // cleared here and again in the destructor.
        uitest::PointerProbe::Take();
    }
    ~ScrollRectExtTest() override { uitest::PointerProbe::Take(); }

    // Presses at the centre, moves by each step, releases where it ended; returns the journal.
    std::string Drag(std::initializer_list<Vector2> steps) {
        // Half of the 1080 × 1920 page, which is also the middle of the list.
        Vector2 at(540, 960);
        Pointer(0, at, PointerAction::Down);
        for (Vector2 step : steps)
            Pointer(0, at += step, PointerAction::Move);
        Pointer(0, at, PointerAction::Up);
        return uitest::PointerProbe::Take();
    }
    Vector2 ContentPosition() const { return list->content->anchoredPosition(); }

    ScrollRectExt* list = nullptr;
};

// The first step (30, 5) is wider than it is high, and the list scrolls only vertically, so the
// ancestors get the drag. Each of the three moves gives one drag entry for the page and one for
// the canvas, including the move that began the drag.
TEST_F(ScrollRectExtTest, ASidewaysStartGoesToEveryAncestorForTheWholeDrag) {
    EXPECT_EQ(Drag({{30, 5}, {0, 80}, {-10, 60}}),
              "down page p0, init page p0, init canvas p0, begin page p0, begin canvas p0, up page p0, "
              "drag page p0, drag canvas p0, drag page p0, drag canvas p0, drag page p0, drag canvas p0, "
              "end page p0, end canvas p0");
    EXPECT_EQ(ContentPosition(), Vector2(0, 0))
        << "the list itself never moved, though the drag turned vertical";

    // The next drag starts over: this one is the list's own.
    EXPECT_EQ(Drag({{5, 30}, {40, 20}}), "down page p0, init page p0, init canvas p0, up page p0");
    // Only the vertical parts count, 30 + 20 = 50. The sideways 40 in the second step does not
    // hand the drag over, because the owner was settled by (5, 30).
    EXPECT_EQ(ContentPosition(), Vector2(0, 50));
}

TEST_F(ScrollRectExtTest, AnExactlyDiagonalStartIsTheViewsOwn) {
    EXPECT_EQ(Drag({{-20, -20}}), "down page p0, init page p0, init canvas p0, up page p0");
    EXPECT_EQ(ContentPosition(), Vector2(0, -20));
}

// A drag is routed when |x| > |y| without horizontal scrolling, or |y| > |x| without vertical
// scrolling. Equal sizes, (0, 0) among them, stay with the view even when it can scroll on neither
// axis. Signs do not matter: (-3, 2) is routed like (3, 2).
TEST_F(ScrollRectExtTest, BeginDragRoutesByTheAxisTheViewCannotScroll) {
    struct Case {
        bool horizontal, vertical;
        Vector2 delta;
        bool routed;
    };
    for (const Case& c :
         {Case{false, true, {3, 2}, true}, Case{false, true, {-3, 2}, true}, Case{false, true, {2, 3}, false},
          Case{false, true, {2, -2}, false}, Case{true, false, {2, 3}, true},
          Case{true, false, {3, -2}, false}, Case{true, false, {0, 0}, false},
          Case{true, true, {3, 0}, false}, Case{false, false, {3, 1}, true}, Case{false, false, {1, 3}, true},
          Case{false, false, {2, 2}, false}}) {
        list->horizontal = c.horizontal;
        list->vertical = c.vertical;
        // The handlers are called directly, without pointer input, so the journal holds no down,
        // init or up entries.
        PointerEventData data;
        data.delta = c.delta;
        data.pressPosition = data.position = {540, 960};
        list->OnBeginDrag(data);
        // All cases share one list, so each drag has to be ended before the next case begins.
        list->OnEndDrag(data);
        EXPECT_EQ(uitest::PointerProbe::Take(),
                  c.routed ? "begin page p0, begin canvas p0, end page p0, end canvas p0" : "")
            << c.horizontal << c.vertical << " delta " << c.delta.x << "," << c.delta.y;
        EXPECT_FALSE(list->isDragging());
    }
}

} // namespace
