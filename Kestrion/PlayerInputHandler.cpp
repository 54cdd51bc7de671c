/*
 * Turns drag events into weapon angles and firing. The handlers are subscribed only while the
 * component is enabled: a drag start records the pointer, its position and an offset standing for
 * the last angles, and each drag event maps distance and offset back to angles. A drag end and
 * disabling both go through EndDrag.
 */
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/InputManager.h"
#include "Kestrion/PlayerManager.h"
#include "Orvanta/Helpers.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"

namespace Orvanta::Kestrion {

namespace {

// Half of the drag, in screen pixels, that spans a whole angle range.
constexpr float kHalfSpan = 300;

} // namespace

void PlayerInputHandler::Describe(engine::Fields& f) {
    f("yawRange", yawRange);
    f("pitchRange", pitchRange);
}

// Without a manager no drag can start, so isDragging stays false and the other handlers do
// nothing.
void PlayerInputHandler::Wake() {
    manager = GetComponent<PlayerManager>();
    if (!manager)
        engine::Log::Error("PlayerInputHandler on '" + sceneObject().name() +
                           "': no PlayerManager on the same object; drags are ignored");
}

void PlayerInputHandler::OnEnable() {
    InputManager::OnStartDrag.Add<&PlayerInputHandler::InputManager_OnStartDrag>(this);
    InputManager::OnDrag.Add<&PlayerInputHandler::InputManager_OnDrag>(this);
    InputManager::OnEndDrag.Add<&PlayerInputHandler::InputManager_OnEndDrag>(this);
}

void PlayerInputHandler::OnDisable() {
    InputManager::OnStartDrag.Remove<&PlayerInputHandler::InputManager_OnStartDrag>(this);
    InputManager::OnDrag.Remove<&PlayerInputHandler::InputManager_OnDrag>(this);
    InputManager::OnEndDrag.Remove<&PlayerInputHandler::InputManager_OnEndDrag>(this);
    // Once unsubscribed, the end event no longer arrives, so a drag in progress has to be closed
    // here.
    EndDrag();
}

void PlayerInputHandler::InputManager_OnStartDrag(const InputEventArgs& e) {
    if (isDragging || !manager) return;
    isDragging = true;
    dragPointerId = e.PointerId;
    shotCoroutine = StartRoutine(manager->Co_Shot(), "Co_Shot");
    startedPosition = e.ScreenPosition;
    // This is the reverse of the mapping in InputManager_OnDrag: in a range of -5..5, a last yaw
    // of 2 becomes 120 pixels.
    screenOffset.y = Helpers::ToAnotherSystemValue(lastYaw, yawRange.x, yawRange.y, -kHalfSpan, kHalfSpan);
    screenOffset.x =
        Helpers::ToAnotherSystemValue(lastPitch, pitchRange.x, pitchRange.y, -kHalfSpan, kHalfSpan);
}

void PlayerInputHandler::InputManager_OnDrag(const InputEventArgs& e) {
    if (!IsCurrentPointer(e)) return;
    const engine::Vector2 d = startedPosition - e.ScreenPosition;
    // Continuing from that 120, a drag 60 pixels up gives -60 + 120 = 60, a yaw of 1.
    float yaw =
        Helpers::ToAnotherSystemValue(d.y + screenOffset.y, -kHalfSpan, kHalfSpan, yawRange.x, yawRange.y);
    yaw = engine::Mathf::Clamp(yaw, yawRange.x, yawRange.y);
    // The signs are flipped against yaw: from a last pitch of 2, 60 pixels to the right give -60 -
    // 120 = -180, mapped to -3 and negated to 3.
    float pitch = -Helpers::ToAnotherSystemValue(d.x - screenOffset.x, -kHalfSpan, kHalfSpan, pitchRange.x,
                                                 pitchRange.y);
    pitch = engine::Mathf::Clamp(pitch, pitchRange.x, pitchRange.y);
    manager->UpdateWeaponRotation(yaw, pitch);
    // The clamped angles are kept, so dragging past a limit is not carried into the next drag.
    lastYaw = yaw;
    lastPitch = pitch;
}

void PlayerInputHandler::InputManager_OnEndDrag(const InputEventArgs& e) {
    if (IsCurrentPointer(e)) EndDrag();
}

void PlayerInputHandler::EndDrag() {
    StopRoutine(shotCoroutine);
    isDragging = false;
}

} // namespace Orvanta::Kestrion
