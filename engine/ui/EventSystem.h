#pragma once
#include "engine/core/ComponentCast.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RaycastTargets;
class SceneObject;

// Turns the frame's pointer events (Input::pointerEvents) into UI events, in the input phase
// (step 4), after the canvases are laid out. For each pointer:
// - down: pointer-down on the topmost raycast target under it, bubbling to the nearest object up
//   the hierarchy with a down handler; that object (else the nearest click handler) is pressed.
//   The nearest drag handler gets initialise-potential-drag.
// - move while down: once the pointer is `dragThreshold` pixels or more from where it went down,
//   begin-drag on the drag handler; then drag on every move. When a drag begins on another object
//   than the pressed one, the pressed one gets pointer-up and will not be clicked.
// - up: a release away from the last position first moves there (a last drag); then pointer-up on
//   the pressed object, click when the nearest click handler under the pointer is the pressed
//   object, then end-drag on the dragged object — even if the pointer left them. The delta of down
//   and up events is zero.
// A raycast target is an enabled Graphic with raycastTarget set, on an active object of an enabled
// canvas, not under a CanvasGroup that stops blocking raycasts, whose rectangle contains the point.
// The topmost is the last drawn: canvases in Canvas::GetDrawOrder, then hierarchy order.
// An event is delivered to every active and enabled component of the target object that implements
// the handler's interface and accepts the event kind.
class EventSystem final : public FrameSystem {
public:
    // The process-wide event system, added to the engine's frame on first use.
    static EventSystem& Get();
    ~EventSystem() override;

    static constexpr float defaultDragThreshold = 10;
    float dragThreshold() const { return threshold; }
    void SetDragThreshold(float pixels) { threshold = pixels; }

    // Room for `canvases` root canvases among the raycast targets, so that a scene whose enemies each
    // carry a canvas gathers them without allocating.
    void ReserveCanvases(std::size_t canvases);

    // The topmost raycast target at `screenPoint`, or nullptr.
    Graphic* RaycastTopmost(Vector2 screenPoint);
    // Every raycast target at `screenPoint`, topmost first; `out` is cleared first.
    void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out);
    // The state of a pointer the system has seen; nullptr for others.
    const PointerEventData* GetPointer(int pointerId) const;

    // The nearest object from `start` up the hierarchy with a component that handles `type` through
    // interface H; nullptr when none.
    template <class H> static SceneObject* GetEventHandler(SceneObject* start, PointerEventType type);

    void DispatchInput() override;
    void OnReset() override;

private:
    EventSystem();
    struct Pointer;

    Pointer& PointerFor(int pointerId);
    void Press(Pointer& p, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    void Release(Pointer& p, Vector2 position);
    void ProcessDrag(PointerEventData& data);
    void KeepSparePointers();

    // The mouse's three buttons and a hand's worth of fingers.
    static constexpr std::size_t sparePointers = 16;
    std::vector<std::unique_ptr<Pointer>> pointers;
    std::vector<std::unique_ptr<Pointer>> spares; // fresh records for pointers not seen yet
    std::unique_ptr<RaycastTargets> targets;
    float threshold = defaultDragThreshold;
};

template <class H> SceneObject* EventSystem::GetEventHandler(SceneObject* start, PointerEventType type) {
    for (SceneObject* o = start; o; o = o->parent())
        for (const auto& component : o->components()) {
            auto* handler = ComponentCast<H>(component.get());
            if (handler && component->isActiveAndEnabled() && handler->AcceptsPointerEvent(type)) return o;
        }
    return nullptr;
}

} // namespace engine
