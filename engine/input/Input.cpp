/*
 * Turns queued key and pointer events into input state that holds still for a whole frame.
 * Injected events wait in the queue of one shared InputState; the input phase then calls Update,
 * which drops the last frame's edges and events and applies the queue in order through ApplyKey,
 * ApplyMouse or ApplyTouch. The getters only read the result. Every public function except Reset
 * calls Initialize first, so the phase is registered on first use.
 */
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include <array>
#include <vector>

namespace engine {
namespace {

constexpr int keyCount = static_cast<int>(KeyCode::Count);
constexpr int mouseButtons = 3;

// Keys and pointers share one queue entry type so that their relative order survives; `isKey`
// tells which of the other fields count.
struct QueuedEvent {
    bool isKey;
    KeyCode key;
    bool down;
    int pointerId;
    Vector2 position;
    PointerAction action;
};

struct InputState {
    // `held` lasts across frames, while the wentDown and wentUp edges last until the next Update.
    std::array<bool, keyCount> held{};
    std::array<bool, keyCount> wentDown{};
    std::array<bool, keyCount> wentUp{};
    Vector2 mouse;
    std::array<bool, mouseButtons> mouseHeld{};
    std::array<bool, mouseButtons> mouseDown{};
    std::array<bool, mouseButtons> mouseUp{};
    std::vector<Touch> touches;
    std::vector<PointerEvent> frameEvents;
    std::vector<QueuedEvent> queue;

    InputState() {
        touches.reserve(16);
        frameEvents.reserve(64);
        queue.reserve(64);
    }
};

// Built on first call, so it is ready even for code that runs during static initialization.
InputState& State() {
    static InputState state;
    return state;
}

struct InputPhase final : FrameSystem {
    void DispatchInput() override { Input::Update(); }
    void OnReset() override { Input::Reset(); }
};

// Gives -1 for None (0) and for values outside the enum, so callers never index the arrays with
// them.
int KeyIndex(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < keyCount ? i : -1;
}

// Skips ended touches: a finger lifted this frame may still have a slot, but it is no longer down.
Touch* ActiveTouch(InputState& s, int fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

// A change that matches `held` is dropped, so repeats make no new edge. Down and up within one
// frame set both edges and leave `held` false.
void ApplyKey(InputState& s, KeyCode key, bool down) {
    int i = KeyIndex(key);
    if (i < 0 || s.held[i] == down) return;
    s.held[i] = down;
    (down ? s.wentDown : s.wentUp)[i] = true;
}

void ApplyMouse(InputState& s, int pointerId, Vector2 position, PointerAction action) {
    // Pointers -1, -2, -3 become buttons 0, 1, 2; Update passes no other ids here.
    const int button = -pointerId - 1;
    s.mouse = position;
    switch (action) {
    case PointerAction::Down:
        // Closes the earlier press in the event list, so readers see an Up between two Downs.
        if (s.mouseHeld[button]) s.frameEvents.push_back({pointerId, position, PointerAction::Up});
        s.mouseHeld[button] = true;
        s.mouseDown[button] = true;
        s.frameEvents.push_back({pointerId, position, PointerAction::Down});
        break;
    case PointerAction::Move:
        // One Move per held button, whichever mouse id was sent; with none held only the position
        // changes.
        for (int b = 0; b < mouseButtons; ++b)
            if (s.mouseHeld[b]) s.frameEvents.push_back({-b - 1, position, PointerAction::Move});
        break;
    case PointerAction::Up:
        if (!s.mouseHeld[button]) break;
        s.mouseHeld[button] = false;
        s.mouseUp[button] = true;
        s.frameEvents.push_back({pointerId, position, PointerAction::Up});
        break;
    }
}

void ApplyTouch(InputState& s, int fingerId, Vector2 position, PointerAction action) {
    Touch* touch = ActiveTouch(s, fingerId);
    if (action == PointerAction::Down) {
        // Ends the old touch at its last known position. The nested call passes Up, so it goes no
        // deeper.
        if (touch) ApplyTouch(s, fingerId, touch->position, PointerAction::Up);
        touch = nullptr;
        // A finger lifted earlier in this frame keeps its slot.
        for (Touch& t : s.touches)
            if (t.fingerId == fingerId) touch = &t;
        if (!touch) touch = &s.touches.emplace_back();
        *touch = Touch{fingerId, position, Vector2::zero(), TouchPhase::Began};
        s.frameEvents.push_back({fingerId, position, PointerAction::Down});
        return;
    }
    if (!touch) return;
    // Adds up over the frame: moves from 0 to 3 to 5 give a delta of 5.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch that began this frame stays Began when it moves, so its first frame remains visible
    // to readers of the phase.
    if (action == PointerAction::Up)
        touch->phase = TouchPhase::Ended;
    else if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
    s.frameEvents.push_back({fingerId, position, action});
}

} // namespace

void Input::Initialize() {
    static InputPhase phase;
    // The static initializer runs once, which keeps the phase from being added twice. `phase` is
    // static because the engine is given its address.
    static const bool registered = (Engine::Get().AddSystem(&phase), true);
    (void)registered;
}

bool Input::GetKey(KeyCode key) {
    Initialize();
    int i = KeyIndex(key);
    return i >= 0 && State().held[i];
}

bool Input::GetKeyDown(KeyCode key) {
    Initialize();
    int i = KeyIndex(key);
    return i >= 0 && State().wentDown[i];
}

bool Input::GetKeyUp(KeyCode key) {
    Initialize();
    int i = KeyIndex(key);
    return i >= 0 && State().wentUp[i];
}

bool Input::anyKeyDown() {
    Initialize();
    for (bool down : State().wentDown)
        if (down) return true;
    return false;
}

Vector2 Input::mousePosition() {
    Initialize();
    return State().mouse;
}

bool Input::GetMouseButton(int button) {
    Initialize();
    return button >= 0 && button < mouseButtons && State().mouseHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
    Initialize();
    return button >= 0 && button < mouseButtons && State().mouseDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    Initialize();
    return button >= 0 && button < mouseButtons && State().mouseUp[button];
}

int Input::touchCount() {
    Initialize();
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    Initialize();
    const auto& touches = State().touches;
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}

// The span views `frameEvents` directly, so it must not be kept past the next Update or Reset.
std::span<const PointerEvent> Input::pointerEvents() {
    Initialize();
    return State().frameEvents;
}

void Input::InjectKey(KeyCode key, bool down) {
    Initialize();
    State().queue.push_back({true, key, down, 0, {}, PointerAction::Move});
}

void Input::InjectPointer(int pointerId, Vector2 screenPosition, PointerAction action) {
    Initialize();
    State().queue.push_back({false, KeyCode::None, false, pointerId, screenPosition, action});
}

void Input::Update() {
    Initialize();
    InputState& s = State();
    s.wentDown.fill(false);
    s.wentUp.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.frameEvents.clear();
    // Must come before the loop below, which would turn Ended into Stationary and keep lifted
    // fingers in the list for good.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // Ids below -3 match no branch and are dropped.
    for (const QueuedEvent& e : s.queue) {
        if (e.isKey)
            ApplyKey(s, e.key, e.down);
        else if (e.pointerId >= 0)
            ApplyTouch(s, e.pointerId, e.position, e.action);
        else if (e.pointerId >= -mouseButtons)
            ApplyMouse(s, e.pointerId, e.position, e.action);
    }
    s.queue.clear();
}

// Held keys and pointers vanish without an Up edge or event, and a later Up for them is ignored.
void Input::Reset() {
    InputState& s = State();
    s.held.fill(false);
    s.wentDown.fill(false);
    s.wentUp.fill(false);
    s.mouse = Vector2::zero();
    s.mouseHeld.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.touches.clear();
    s.frameEvents.clear();
    s.queue.clear();
}

} // namespace engine
