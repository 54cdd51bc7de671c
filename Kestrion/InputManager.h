#pragma once
#include "Kestrion/InputEventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class PointerEventData;
}

namespace Orvanta::Kestrion {

// Turns the drag events of the UI input surface into three game-wide drag events. The raw handlers
// are bound in the scene to the surface's begin-drag, drag and end-drag events; every touch and the
// left mouse button are passed on. The right and middle mouse buttons are not a finger: ignored.
class InputManager : public engine::Component {
public:
    InputManager();

    // Shared by every InputManager; they outlive scenes, so listeners remove themselves on disable.
    static engine::Event<const InputEventArgs&> OnStartDrag;
    static engine::Event<const InputEventArgs&> OnDrag;
    static engine::Event<const InputEventArgs&> OnEndDrag;

    void OnStartDragRawHandler(const engine::PointerEventData& eventData);
    void OnDragRawHandler(const engine::PointerEventData& eventData);
    void OnEndDragRawHandler(const engine::PointerEventData& eventData);

    void Describe(engine::Fields& f) override;
};

} // namespace Orvanta::Kestrion
