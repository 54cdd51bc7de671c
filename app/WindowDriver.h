#pragma once
#include "app/Options.h"

namespace app {

class GameSession;

// Runs the loaded game in a window (engine/render): a portrait, resizable window drawn by the
// renderer, real-time frames paced to Application::targetFrameRate. The mouse is pointer −1 and
// fingers are pointers 0..n (a tap is one click); F11 toggles full screen, F3 the debug overlay
// (WindowDebugOverlay) and Esc quits. While the
// window has lost focus or is minimised the game is paused (no frames) and its progress is saved.
// --frames / --seconds end the run; --screenshot writes a PNG of the last frame first.
class WindowDriver {
public:
    WindowDriver(const Options& options, GameSession& session) : options(options), session(session) {}
    // Returns the process exit code: 0, or 3 when no window or GL 3.3 context can be had (the
    // reason is printed on stderr), 4 when the screenshot cannot be written.
    int Run();

private:
    const Options& options;
    GameSession& session;
};

} // namespace app
