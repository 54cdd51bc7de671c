#include "engine/ui/ScrollRect.h"
#include "UiTestSupport.h"

using namespace engine;

namespace {

class ScrollRectTest : public uitest::UiTest {
protected:
    // A 400 × 400 view in the screen's centre with a 400 × 1000 content hanging from its top.
    ScrollRect& MakeList() {
        Canvas& canvas = MakeCanvas("Canvas");
        Image& view = MakeImage(canvas.sceneObject(), "View", {0, 0}, {400, 400});
        LayoutRect& content = MakeRect(view.sceneObject(), "Content", {0.5f, 1}, {0, 0}, {400, 1000});
        content.SetPivot({0.5f, 1});
        auto& scroll = view.sceneObject().AddComponent<ScrollRect>();
        scroll.content = &content;
        scroll.horizontal = false;
        return scroll;
    }

    void Drag(Vector2 from, Vector2 to) {
        Pointer(0, from, PointerAction::Down);
        Pointer(0, to, PointerAction::Move);
        Pointer(0, to, PointerAction::Up);
    }
};

TEST_F(ScrollRectTest, DragsMoveTheContentAlongEnabledAxesWithinTheView) {
    ScrollRect& scroll = MakeList();
    Drag({540, 900}, {600, 1050});
    EXPECT_EQ(scroll.content->anchoredPosition(), Vector2(0, 150)); // only vertical
    EXPECT_FALSE(scroll.isDragging());

    // Clamped: the content's bottom cannot rise above the view's bottom (600 of travel at most)...
    Drag({540, 800}, {540, 1400});
    EXPECT_EQ(scroll.content->anchoredPosition(), Vector2(0, 600));
    // ...and its top cannot drop below the view's top.
    Drag({540, 1100}, {540, 200});
    EXPECT_EQ(scroll.content->anchoredPosition(), Vector2(0, 0));

    scroll.movementType = MovementType::Unrestricted;
    Drag({540, 1100}, {540, 1000});
    EXPECT_EQ(scroll.content->anchoredPosition(), Vector2(0, -100));
}

// A subclass can take the drag handlers over, as nested scroll views do.
class ForwardingScroll : public ScrollRect {
public:
    int forwarded = 0;
    void OnBeginDrag(PointerEventData& e) override {
        if (std::abs(e.delta.x) > std::abs(e.delta.y)) {
            ++forwarded;
            return;
        }
        ScrollRect::OnBeginDrag(e);
    }
};

TEST_F(ScrollRectTest, SubclassesCanOverrideTheDragHandlers) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& view = MakeImage(canvas.sceneObject(), "View", {0, 0}, {400, 400});
    LayoutRect& content = MakeRect(view.sceneObject(), "Content", {0.5f, 0.5f}, {0, 0}, {400, 1000});
    auto& scroll = view.sceneObject().AddComponent<ForwardingScroll>();
    scroll.content = &content;
    scroll.movementType = MovementType::Unrestricted;
    Drag({540, 960}, {600, 970});
    EXPECT_EQ(scroll.forwarded, 1);
    EXPECT_EQ(content.anchoredPosition(), Vector2(0, 0));
    Drag({540, 960}, {545, 1000});
    EXPECT_EQ(content.anchoredPosition(), Vector2(5, 40));
}

} // namespace
