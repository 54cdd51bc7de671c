#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// What the event system knows about one pointer (the mouse buttons are pointers −1, −2, −3, touches
// 0..n), handed to every pointer handler. One record per pointer lives as long as the event system;
// handlers may read it during the call and must not keep it.
class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    // Pixels from the bottom-left corner of the screen.
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    // Where the pointer went down.
    Vector2 pressPosition;
    // The topmost raycast target under the pointer at this event (null over nothing).
    Ref<SceneObject> pointerCurrentRaycast;
    // The object that took the press: the one whose down handler ran, else the click handler under
    // the press. Cleared when a drag of another object begins.
    Ref<SceneObject> pointerPress;
    // The raycast target hit by the press.
    Ref<SceneObject> rawPointerPress;
    // The object that handles dragging for this press (null when none).
    Ref<SceneObject> pointerDrag;
    // The camera of the canvas hit by the press (null for overlays).
    Ref<Camera> pressEventCamera;
    bool dragging = false;
    // Whether releasing over the pressed object still clicks it.
    bool eligibleForClick = false;
    // A potential-drag handler may clear it to begin dragging at the first movement.
    bool useDragThreshold = true;
    // Presses in quick succession on the same object: 1, 2, ...
    int clickCount = 0;
    // Real time of the last click, seconds.
    double clickTime = 0;
};

} // namespace engine
