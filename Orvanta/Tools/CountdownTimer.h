#pragma once
#include "Orvanta/Tools/Timer.h"

namespace Orvanta::Tools {

// A finite timer that completes `lifetime` seconds of wall-clock time after its creation. Pausing
// stops its ticks and its completion but not its clock: resumed after the deadline, it completes on
// the next pass.
class CountdownTimer final : public Timer {
public:
    explicit CountdownTimer(double lifetimeSeconds, TickInterval interval = TickInterval::Sec);

    // Creation in seconds since the Unix epoch + lifetime.
    double ActionTime() const override;
    // The seconds left, as TimeHelper::FormatTimeWithHours ("00:00:00" once due).
    std::string FormatedTime() const override;
    // Seconds from now to ActionTime, 0 once due.
    double SecondsLeft() const;

    void Pause() { isPause = true; }
    void Resume() { isPause = false; }
};

} // namespace Orvanta::Tools
