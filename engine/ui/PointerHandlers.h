#pragma once

namespace engine {

class PointerEventData;

enum class PointerEventType {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

// Components receive pointer events by implementing these interfaces. The event system delivers an
// event to every enabled component implementing its interface on the target object.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    // False to let an event kind pass this component by, as if it did not implement the interface
    // (a binding with nothing bound to that kind).
    virtual bool AcceptsPointerEvent(PointerEventType type) const {
        (void)type;
        return true;
    }
};

// A pointer went down over the object (or a child without its own down handler).
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// The pointer that went down on this object came up, wherever it is now.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release on the same object, without a drag of another object in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// A pointer went down on the object that would drag; sent before any movement.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

// The pressed pointer moved past the drag threshold.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// The dragging pointer moved (also right after the drag began).
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

// The dragging pointer came up, wherever it is now.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
