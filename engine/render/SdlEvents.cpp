/*
 * Translates SDL events into Input calls and the quit and pause flags. Pump drains the queue
 * through Handle, which sorts events by type to the window, key, mouse and finger handlers. These
 * also remember which keys, buttons and fingers are down and where. When the window becomes
 * paused, ReleaseEverything uses that record to send the matching releases, so each handler must
 * update it along with every press or release it injects.
 */
#include "engine/render/SdlEvents.h"
#include "engine/render/Window.h"
#include <SDL.h>

namespace engine {
namespace {

// Returns 0 for buttons without a pointer. 0 is also the number of the first finger, so callers
// must test for it before injecting anything.
int PointerOfButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return Input::mouseLeft;
    case SDL_BUTTON_RIGHT:
        return Input::mouseRight;
    case SDL_BUTTON_MIDDLE:
        return Input::mouseMiddle;
    default:
        return 0;
    }
}

} // namespace

SdlEvents::SdlEvents(Window& target) : window(target) {}

KeyCode SdlEvents::ToKeyCode(SDL_Keycode key) {
    // The three ranges work by offset, so KeyCode must keep its letters, digits and function keys
    // contiguous and in SDL's order: SDLK_c is two past SDLK_a and becomes A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

void SdlEvents::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

void SdlEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse = window.PointToPixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // Movement is reported on the left button's pointer whether or not a button is held, so
        // hovering and dragging both arrive as Move on that pointer.
        Input::InjectPointer(Input::mouseLeft, mouse, PointerAction::Move);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    default:
        break;
    }
}

void SdlEvents::HandleWindowEvent(const SDL_WindowEvent& event) {
    // Remembered so that releases are sent only on the change from running to paused. A window
    // that loses focus and is then minimised was already paused at the second event, so nothing is
    // released twice.
    const bool wasPaused = paused();
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        // A resize may bring both events; SyncScreen does nothing when the size has not changed,
        // so the second is harmless.
        window.SyncScreen();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit = true;
        break;
    default:
        break;
    }
    if (paused() && !wasPaused) ReleaseEverything();
}

void SdlEvents::HandleKey(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN;
    // Auto-repeat is dropped, so holding F11 does not keep toggling full screen and Input sees one
    // press.
    if (down && event.repeat) return;
    if (down && event.keysym.sym == SDLK_F11) window.ToggleFullscreen();
    if (down && event.keysym.sym == SDLK_ESCAPE && escapeQuits) quit = true;
    // F11 and Escape are not used up by their actions above; they still reach Input as ordinary
    // keys.
    const KeyCode key = ToKeyCode(event.keysym.sym);
    if (key == KeyCode::None) return;
    keysHeld[static_cast<std::size_t>(key)] = down;
    Input::InjectKey(key, down);
}

void SdlEvents::HandleMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const int pointer = PointerOfButton(event.button);
    if (pointer == 0) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    mouse = window.PointToPixel(static_cast<float>(event.x), static_cast<float>(event.y));
    // Pointers -1, -2 and -3 map to indices 0, 1 and 2; ReleaseEverything reverses this.
    buttonsHeld[static_cast<std::size_t>(-pointer - 1)] = down;
    Input::InjectPointer(pointer, mouse, down ? PointerAction::Down : PointerAction::Up);
}

void SdlEvents::HandleFinger(const SDL_TouchFingerEvent& event) {
    const Vector2 pixels = window.drawableSize();
    // SDL gives finger positions as fractions from the top left, while Input counts pixels from
    // the bottom left: (0.25, 0.25) on a 1280 x 720 drawable becomes (320, 540).
    const Vector2 position{event.x * pixels.x, (1 - event.y) * pixels.y};
    int slot = -1;
    // Only fingers still down are matched, because a freed slot keeps its old id.
    for (int i = 0; i < maxFingers; ++i)
        if (fingers[static_cast<std::size_t>(i)].down &&
            fingers[static_cast<std::size_t>(i)].id == event.fingerId)
            slot = i;
    if (event.type == SDL_FINGERDOWN) {
        // Takes the lowest free slot: with 0, 1 and 2 down, lifting 1 makes the next finger 1
        // again.
        if (slot < 0)
            for (int i = 0; i < maxFingers && slot < 0; ++i)
                if (!fingers[static_cast<std::size_t>(i)].down) slot = i;
        if (slot < 0) return; // more fingers than we track
        fingers[static_cast<std::size_t>(slot)] = {event.fingerId, true, position};
        Input::InjectPointer(slot, position, PointerAction::Down);
        return;
    }
    // Movement or lifting of a finger without a slot is ignored, either because all slots were
    // taken when it landed or because ReleaseEverything has already let it go.
    if (slot < 0) return;
    Finger& finger = fingers[static_cast<std::size_t>(slot)];
    finger.position = position;
    if (event.type == SDL_FINGERUP) {
        finger.down = false;
        Input::InjectPointer(slot, position, PointerAction::Up);
    } else {
        Input::InjectPointer(slot, position, PointerAction::Move);
    }
}

// Sends an Up at the last known position for each held finger and button, then a key-up for each
// held key. The flags are cleared as it goes, so calling it again sends nothing. A finger still on
// the glass stays ignored until it lifts and lands again.
void SdlEvents::ReleaseEverything() {
    for (int i = 0; i < maxFingers; ++i) {
        Finger& finger = fingers[static_cast<std::size_t>(i)];
        if (!finger.down) continue;
        finger.down = false;
        Input::InjectPointer(i, finger.position, PointerAction::Up);
    }
    for (std::size_t b = 0; b < buttonsHeld.size(); ++b)
        if (buttonsHeld[b]) {
            buttonsHeld[b] = false;
            Input::InjectPointer(-static_cast<int>(b) - 1, mouse, PointerAction::Up);
        }
    for (std::size_t k = 0; k < keysHeld.size(); ++k)
        if (keysHeld[k]) {
            keysHeld[k] = false;
            Input::InjectKey(static_cast<KeyCode>(k), false);
        }
}

} // namespace engine
