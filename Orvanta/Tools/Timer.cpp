/*
 * Holds a timer's state and turns the calls made on it into events; nothing here measures time
 * after construction, so ticking and completion depend on the caller.
 */
#include "Orvanta/Tools/Timer.h"
#include "Orvanta/Tools/TimeHelper.h"

namespace Orvanta::Tools {

Timer::Timer(TimerType type, TickInterval interval) : Timer(type, interval, 0) {}

Timer::Timer(TimerType type, TickInterval interval, double lifetime)
    : type(type), interval(interval), lifetime(lifetime),
      timeOfCreation(TimeHelper::GetMillisecondsTimestamp()) {}

void Timer::Tick() {
    OnTick.Raise(this, engine::EventArgs::Empty);
}

void Timer::Complete() {
    if (isCompleted) return;
    // Set before the event is raised, so a handler that calls Complete again returns at the check
    // above.
    isCompleted = true;
    OnCompleted.Raise(this, engine::EventArgs::Empty);
}

void Timer::OnStartEvent() {
    OnStart.Raise(this, engine::EventArgs::Empty);
}

void Timer::OnKillEvent() {
    OnKill.Raise(this, engine::EventArgs::Empty);
}

} // namespace Orvanta::Tools
