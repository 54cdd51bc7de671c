#pragma once
#include "Orvanta/Singleton.h"
#include "Orvanta/Tools/Timer.h"
#include "engine/core/Routine.h"
#include <cstddef>
#include <memory>
#include <vector>

namespace Orvanta::Tools {

// The one driver of every wall-clock timer, reached as TimeMachine::Instance() (created on first use,
// kept across scene loads). From its wake hook two routines run, each with a pass at once and then
// one per wait of game time: SecTicker every second for Sec timers, MinTicker every 60 seconds for
// Min timers. A pass visits the registered timers in order, skipping paused ones and those of the
// other interval: Tick, then for a Finite timer not yet completed whose ActionTime has come on the
// wall clock, Complete. Completed timers go on ticking until removed. Handlers may add and remove
// timers during a pass: a removed timer is not visited again, the others are each visited once, and
// one added is visited in the same pass. The machine shares ownership of its timers, so a timer it
// ticks is never freed under it.
class TimeMachine final : public Singleton<TimeMachine> {
public:
    TimeMachine();

    // Registers `timer` and raises its OnStart; a timer already registered (or null) is ignored.
    void AddTimer(const std::shared_ptr<Timer>& timer);
    // Whether `timer` is registered; false for null.
    bool Contains(const std::shared_ptr<Timer>& timer) const;
    // Unregisters `timer` and raises its OnKill, also when it was not registered; null is ignored.
    void RemoveTimer(const std::shared_ptr<Timer>& timer);
    std::size_t TimerCount() const { return timers.size(); }

protected:
    void Wake() override;
    // A driver switched off and on again ticks again.
    void OnEnable() override;

private:
    engine::Routine SecTicker();
    engine::Routine MinTicker();
    engine::Routine Ticker(TickInterval interval, double waitSeconds);
    void StartTickers();
    void Pass(TickInterval interval);
    std::vector<std::shared_ptr<Timer>>::const_iterator Find(const Timer* timer) const;

    std::vector<std::shared_ptr<Timer>> timers;
    // The index of the next timer a running pass visits; removals before it move it back.
    std::size_t passNext = 0;
    engine::RoutineHandle secTicker;
    engine::RoutineHandle minTicker;
};

} // namespace Orvanta::Tools
