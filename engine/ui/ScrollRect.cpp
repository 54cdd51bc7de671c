/*
 * Moves the content rectangle with a left-button drag. OnBeginDrag records where the pointer and
 * the content started, OnDrag places the content from those two points, and OnEndDrag or disabling
 * the component ends the drag. Pointer positions are converted to the view rectangle's local
 * space, and Clamp then corrects the result unless movement is unrestricted.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/core/ComponentCast.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

ScrollRect::ScrollRect() {
    SetTicks(false, false);
}

void ScrollRect::Describe(Fields& f) {
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
}

void ScrollRect::OnDisable() {
    // Later drag events of the same press are then ignored until a new drag begins.
    dragging = false;
}

LayoutRect* ScrollRect::ViewRect() const {
    // Null when there is no viewport and the object's transform is not a LayoutRect, so callers
    // test the result.
    return viewport ? viewport.Get() : ComponentCast<LayoutRect>(&transform());
}

Camera* ScrollRect::EventCamera() const {
    const Canvas* canvas = Canvas::Find(sceneObject());
    return canvas ? canvas->eventCamera() : nullptr;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Nothing to stop: the content has no momentum.
    (void)eventData;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    LayoutRect* view = ViewRect();
    if (eventData.button != PointerButton::Left || !content || !view || !isActiveAndEnabled()) return;
    // From where the pointer went down, so the content stays under the finger.
    if (!LayoutUtility::ScreenPointToLocalPointInRectangle(*view, eventData.pressPosition, EventCamera(),
                                                           pointerStart))
        return;
    contentStart = content->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    LayoutRect* view = ViewRect();
    if (!dragging || eventData.button != PointerButton::Left || !content || !view) return;
    Vector2 local;
    if (!LayoutUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, EventCamera(), local))
        return;
    // Measured from the start of the drag rather than by adding up steps, so movement cut off by
    // Clamp leaves no lasting offset. With the content starting at y 100 and the pointer going
    // from 200 to 260, the new y is 160.
    Vector2 position = contentStart + (local - pointerStart);
    if (!horizontal) position.x = contentStart.x;
    if (!vertical) position.y = contentStart.y;
    content->SetAnchoredPosition(Clamp(position));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) dragging = false;
}

Vector2 ScrollRect::Clamp(Vector2 position) const {
    LayoutRect* view = ViewRect();
    if (movementType == MovementType::Unrestricted || !view) return position;
    // The content's bounds in the viewport's space, as they would be at `position`.
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 min = ToVector2(view->InverseTransformPoint(corners[0]));
    Vector2 max = min;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = ToVector2(view->InverseTransformPoint(corners[i]));
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    // The corners were measured at the content's current position, so they are shifted to where
    // the proposed one would put them.
    const Vector2 move = position - content->anchoredPosition();
    min += move;
    max += move;
    const Rect bounds = view->rect();
    if (horizontal) {
        // For a viewport from 0 to 300, content 200 wide at 40 is moved by -40 to the left edge.
        // Content 500 wide ending at 280 takes the other branch and is moved by 20.
        if (max.x - min.x <= bounds.width || min.x > bounds.xMin())
            position.x += bounds.xMin() - min.x;
        else if (max.x < bounds.xMax())
            position.x += bounds.xMax() - max.x;
    }
    if (vertical) {
        // The top edge has priority here: in a viewport from 0 to 400, content from -230 to 370 is
        // moved up by 30.
        if (max.y - min.y <= bounds.height || max.y < bounds.yMax())
            position.y += bounds.yMax() - max.y;
        else if (min.y > bounds.yMin())
            position.y += bounds.yMin() - min.y;
    }
    return position;
}

} // namespace engine
