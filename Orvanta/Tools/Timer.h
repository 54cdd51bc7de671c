#pragma once
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include <cstdint>
#include <string>

namespace Orvanta::Tools {

class Timer;

enum class TimerType : std::int32_t { Infinite = 0, Finite = 1 };

// Which ticker of the TimeMachine drives a timer.
enum class TickInterval : std::int32_t { Min = 0, Sec = 1 };

// A timer's events: the timer as sender, empty arguments.
using TimerEvent = engine::Event<Timer*, const engine::EventArgs&>;

// A wall-clock timer driven by the TimeMachine: ticked once a second or once a minute while it is
// registered and not paused, and, when Finite, completed once on the first pass at or after
// ActionTime (seconds since the Unix epoch, UTC). Because completion is judged against the wall clock,
// a timer keeps its deadline across pauses and frame stalls. Concrete timers define ActionTime,
// FormatedTime and when isPause changes. Hold timers in std::shared_ptr: the TimeMachine shares them.
class Timer {
public:
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    TimerEvent OnStart;
    TimerEvent OnTick;
    TimerEvent OnKill;
    TimerEvent OnCompleted;

    TimerType Type() const { return type; }
    TickInterval Interval() const { return interval; }
    double Lifetime() const { return lifetime; }
    bool IsPause() const { return isPause; }
    bool IsCompleted() const { return isCompleted; }

    // The moment a Finite timer completes, in seconds since the Unix epoch (UTC).
    virtual double ActionTime() const = 0;
    // The timer's display text.
    virtual std::string FormatedTime() const = 0;
    // Raises OnTick.
    virtual void Tick();
    // Once only: sets isCompleted, then raises OnCompleted. Later calls do nothing.
    virtual void Complete();
    // Raises OnStart (the TimeMachine calls it when the timer is added).
    virtual void OnStartEvent();
    // Raises OnKill (the TimeMachine calls it when the timer is removed).
    virtual void OnKillEvent();

protected:
    // Both stamp timeOfCreation with the wall clock's milliseconds; lifetime is 0 unless given.
    Timer(TimerType type, TickInterval interval);
    Timer(TimerType type, TickInterval interval, double lifetime);

    TimerType type;
    TickInterval interval;
    double lifetime = 0;
    // TimeHelper::GetMillisecondsTimestamp() at construction.
    double timeOfCreation;
    bool isPause = false;
    bool isCompleted = false;
};

// Event arguments that carry a timer (the timer's own events pass empty arguments).
class TimerEventArgs : public engine::EventArgs {
public:
    explicit TimerEventArgs(Timer* data) : data(data) {}
    Timer* Data() const { return data; }

private:
    Timer* data;
};

} // namespace Orvanta::Tools
