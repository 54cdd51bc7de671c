#pragma once
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include <SDL_events.h>
#include <array>
#include <bitset>

namespace engine {

class Window;

// Turns SDL's events into engine Input and driver flags:
// - mouse buttons are pointers −1 (left), −2 (right), −3 (middle), in pixels from the bottom-left;
//   the mouse events SDL makes up from touches (SDL_TOUCH_MOUSEID) are dropped, so a tap is one click;
// - fingers are pointers 0..9, each finger keeping the lowest number free when it went down;
// - keys become Input key changes; F11 toggles desktop full screen; Escape asks to quit when
//   escapeQuits is set;
// - closing the window asks to quit; a window that loses focus or is minimised is paused and muted
//   until it has focus again and is shown, and its held keys and pointers are released.
class SdlEvents {
public:
    explicit SdlEvents(Window& window);

    // Handles every event waiting in SDL's queue.
    void Pump();
    // Handles one event (tests push their own).
    void Handle(const SDL_Event& event);

    bool quitRequested() const { return quit; }
    void ClearQuitRequest() { quit = false; }
    bool paused() const { return !focused || minimised; }
    bool muted() const { return paused(); }
    bool escapeQuits = true;

    static constexpr int maxFingers = 10;
    // The engine key for an SDL key, KeyCode::None for keys the engine does not know.
    static KeyCode ToKeyCode(SDL_Keycode key);

private:
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void HandleMouseButton(const SDL_MouseButtonEvent& event);
    void ReleaseEverything();

    struct Finger {
        SDL_FingerID id = 0;
        bool down = false;
        Vector2 position;
    };

    Window& window;
    std::array<Finger, maxFingers> fingers{};
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysHeld;
    std::array<bool, 3> buttonsHeld{};
    Vector2 mouse;
    bool quit = false;
    bool focused = true;
    bool minimised = false;
};

} // namespace engine
