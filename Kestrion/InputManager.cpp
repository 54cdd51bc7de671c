/*
 * Republishes left-button drags as static events that carry only the pointer's id and position.
 * The three raw handlers, registered by name in Describe, differ only in the event they hand to
 * Forward.
 */
#include "Kestrion/InputManager.h"
#include "engine/data/Fields.h"
#include "engine/ui/PointerEventData.h"

namespace Orvanta::Kestrion {

engine::Event<const InputEventArgs&> InputManager::OnStartDrag;
engine::Event<const InputEventArgs&> InputManager::OnDrag;
engine::Event<const InputEventArgs&> InputManager::OnEndDrag;

namespace {

void Forward(engine::Event<const InputEventArgs&>& event, const engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left) return;
    // The arguments are built only if someone listens and last only for this raise, so a handler
    // that needs them later must copy them.
    if (event.HasHandlers()) event.Raise(InputEventArgs(eventData.pointerId, eventData.position));
}

} // namespace

InputManager::InputManager() {
    SetTicks(false, false);
}

void InputManager::OnStartDragRawHandler(const engine::PointerEventData& eventData) {
    Forward(OnStartDrag, eventData);
}

void InputManager::OnDragRawHandler(const engine::PointerEventData& eventData) {
    Forward(OnDrag, eventData);
}

void InputManager::OnEndDragRawHandler(const engine::PointerEventData& eventData) {
    Forward(OnEndDrag, eventData);
}

void InputManager::Describe(engine::Fields& f) {
    // The names are what a scene's bindings refer to, so they must stay the same when a method is
    // renamed.
    f.Method("OnStartDragRawHandler", &InputManager::OnStartDragRawHandler);
    f.Method("OnDragRawHandler", &InputManager::OnDragRawHandler);
    f.Method("OnEndDragRawHandler", &InputManager::OnEndDragRawHandler);
}

} // namespace Orvanta::Kestrion
