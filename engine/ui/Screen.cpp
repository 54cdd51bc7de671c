/*
 * Keeps the display's values in one record shared by the whole process, which the getters read and
 * the setters change. SetSize is the only setter here that also updates the canvases.
 */
#include "engine/ui/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::defaultWidth;
    int height = Screen::defaultHeight;
    float dpi = Screen::defaultDpi;
    Rect safeArea{0, 0, static_cast<float>(Screen::defaultWidth), static_cast<float>(Screen::defaultHeight)};
};

// A function-local static is built on first use, so it is ready however early a caller asks.
ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

float Screen::dpi() {
    return State().dpi;
}

Rect Screen::safeArea() {
    return State().safeArea;
}

void Screen::SetSize(int width, int height) {
    EventSystem::Get(); // so that an engine reset restores the defaults
    ScreenState& s = State();
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    s.safeArea = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    // Comes last so that layout sees the new size and safe area.
    Canvas::UpdateCanvases();
}

void Screen::SetDpi(float dpi) {
    EventSystem::Get();
    State().dpi = dpi;
}

void Screen::SetSafeArea(Rect area) {
    EventSystem::Get();
    State().safeArea = area;
}

void Screen::Reset() {
    // Replaces the values only; no canvas is updated here.
    State() = ScreenState{};
}

} // namespace engine
