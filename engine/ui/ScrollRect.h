#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Camera;
class LayoutRect;

enum class MovementType {
    // The content follows the drag freely.
    Unrestricted = 0,
    // The content cannot leave a gap at the viewport's edges (content smaller than the viewport
    // keeps to its left and top edges).
    Clamped = 1,
};

// A scroll view: dragging over it moves `content` (a child rectangle of the viewport) along the
// enabled axes. The drag handlers are virtual so a subclass can hand drags elsewhere.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ScrollRect();

    Ref<LayoutRect> content;
    // The visible area; its own rectangle when null.
    Ref<LayoutRect> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;

    void Describe(Fields& f) override;

    // True between the begin and the end of a drag of the content.
    bool isDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    LayoutRect* ViewRect() const;
    Camera* EventCamera() const;
    Vector2 Clamp(Vector2 contentPosition) const;

    Vector2 pointerStart;
    Vector2 contentStart;
    bool dragging = false;
};

} // namespace engine
