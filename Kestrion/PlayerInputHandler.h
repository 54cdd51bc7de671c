#pragma once
#include "Kestrion/InputEventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Orvanta::Kestrion {

class PlayerManager;

// Aims and fires the craft's active weapon while the player drags, beside the craft's PlayerManager.
//
// Drag start starts the manager's firing routine (on this component) and remembers where the drag
// began; each drag event turns the drag distance into the weapon's two angles, continuing from the
// angles the previous drag left: 600 screen pixels span a whole range, a drag upward lowers the
// yaw and a drag to the right raises the pitch; drag end stops firing. One drag at a time: the
// pointer that started the current drag is followed, other pointers are ignored until it ends.
// Disabling the component (the craft died) stops aiming and firing.
class PlayerInputHandler : public engine::Component {
public:
    // Limits of the angles, degrees (min, max).
    engine::Vector2 yawRange{-5, 5};
    engine::Vector2 pitchRange{-5, 5};

    // The angles last sent to the weapon.
    float LastYaw() const { return lastYaw; }
    float LastPitch() const { return lastPitch; }
    bool IsDragging() const { return isDragging; }

    void Describe(engine::Fields& f) override;

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InputManager_OnStartDrag(const InputEventArgs& e);
    void InputManager_OnDrag(const InputEventArgs& e);
    void InputManager_OnEndDrag(const InputEventArgs& e);
    bool IsCurrentPointer(const InputEventArgs& e) const {
        return isDragging && e.PointerId == dragPointerId;
    }
    void EndDrag();

    engine::Ref<PlayerManager> manager;
    engine::RoutineHandle shotCoroutine;
    float lastYaw = 0;
    float lastPitch = 0;
    engine::Vector2 screenOffset;
    engine::Vector2 startedPosition;
    bool isDragging = false;
    int dragPointerId = 0;
};

} // namespace Orvanta::Kestrion
