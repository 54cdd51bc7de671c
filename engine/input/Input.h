#pragma once
#include "engine/math/Vector2.h"
#include <cstdint>
#include <span>

namespace engine {

// Keyboard keys the game and the drivers know.
enum class KeyCode : std::int32_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

enum class PointerAction : std::uint8_t { Down, Move, Up };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

// One finger on the screen, as seen in the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels from the bottom-left corner
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// One pointer event of the current frame, in the order it happened.
struct PointerEvent {
    int pointerId = 0; // −1, −2, −3: the mouse's left, right and middle buttons; 0..n: touches
    Vector2 position;
    PointerAction action = PointerAction::Move;
};

// Keyboard, mouse and touch state. Drivers and tests inject events at any time; they take effect in
// the input phase of the next frame (step 4), so every hook of a frame sees the same state. A key
// pressed in a frame reads GetKeyDown for exactly that frame. The mouse is pointer −1 (left button;
// −2 right, −3 middle, all at the mouse position); touches are pointers 0..n.
class Input {
public:
    static constexpr int mouseLeft = -1;
    static constexpr int mouseRight = -2;
    static constexpr int mouseMiddle = -3;

    // True while `key` is held.
    static bool GetKey(KeyCode key);
    // True in the frame `key` went down / came up.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // True when any key went down this frame.
    static bool anyKeyDown();

    // The mouse position in pixels from the bottom-left corner.
    static Vector2 mousePosition();
    // Buttons 0 left, 1 right, 2 middle: held / went down this frame / came up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Fingers on the screen this frame, including those lifted this frame (phase Ended).
    static int touchCount();
    // The i-th touch (0 ≤ i < touchCount), in the order the fingers went down.
    static Touch GetTouch(int index);

    // The pointer events of this frame in order (the UI event system reads them).
    static std::span<const PointerEvent> pointerEvents();

    // Queues a key change for the next input phase. Repeated downs of a held key are ignored.
    static void InjectKey(KeyCode key, bool down);
    // Queues a pointer event for the next input phase: pointer −1..−3 a mouse button, 0..n a touch.
    // A mouse Move (any of −1..−3) moves the mouse and is a Move of every mouse button held. A Down
    // for a pointer already down releases it first; Move or Up of a pointer that is not down only
    // moves the mouse (mouse ids) or is ignored (touches). Other negative ids are ignored.
    static void InjectPointer(int pointerId, Vector2 screenPosition, PointerAction action);

    // Registers the input phase with the engine (idempotent; every Input function does it too).
    static void Initialize();
    // Applies the queued events; the engine calls it in the input phase.
    static void Update();
    // Clears every state and queued event (tests, focus loss).
    static void Reset();
};

} // namespace engine
