#pragma once
#include "engine/core/Event.h"

namespace Orvanta::Kestrion {

// The game's pause, asked for by the player (the pause button) or by the window (focus lost or
// minimised); the game stays paused while either asks. Paused means the time scale at 0 (the scale in
// force before is restored on resuming) and the sound paused. Main thread only.
class GamePause {
public:
    enum class Reason { Player = 1, Window = 2 };

    static void Pause(Reason reason);
    static void Resume(Reason reason);
    static bool IsPaused() { return reasons != 0; }
    static bool IsPausedBy(Reason reason) { return (reasons & static_cast<int>(reason)) != 0; }

    // Raised with IsPaused when it changes.
    static engine::Event<bool> OnChanged;

    // Test hook: unpaused, handlers dropped (the time scale and sound are left as they are).
    static void ResetForTests();

private:
    static void Apply(bool wasPaused);

    inline static int reasons = 0;
    inline static float scaleBefore = 1;
};

} // namespace Orvanta::Kestrion
