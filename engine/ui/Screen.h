#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// The display the game draws to: its size in pixels, density and safe area. Drivers set it from the
// window (and on every resize); tests set it directly. Defaults: a 1080 × 1920 portrait screen at
// 96 dpi with a full safe area.
class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Dots per inch of the display.
    static float dpi();
    // The part of the screen not covered by notches or rounded corners, in pixels from the
    // bottom-left corner.
    static Rect safeArea();

    // Sets the size in pixels (each at least 1) and resets the safe area to the whole screen; canvases
    // are re-laid out inside the call.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Sets the safe area (call after SetSize, which resets it).
    static void SetSafeArea(Rect area);

    // Back to the defaults (tests).
    static void Reset();

    static constexpr int defaultWidth = 1080;
    static constexpr int defaultHeight = 1920;
    static constexpr float defaultDpi = 96;
};

} // namespace engine
