#pragma once

namespace engine {

// The calendar clock: UTC time since the Unix epoch, for deadlines that must hold across pauses and
// restarts (unlike Time, which counts frames). Tests freeze it and move it by hand.
class WallClock {
public:
    // Milliseconds from 1970-01-01 00:00:00 UTC to now, fraction kept; the frozen value when frozen.
    static double UnixMilliseconds();
    // Stops the clock at `unixMilliseconds` until Release.
    static void Freeze(double unixMilliseconds);
    // Moves a frozen clock on by `milliseconds` (ignored while the clock runs).
    static void Advance(double milliseconds);
    // Back to the system clock.
    static void Release();
    static bool IsFrozen() { return frozen; }

private:
    inline static bool frozen = false;
    inline static double frozenAt = 0;
};

} // namespace engine
