/*
 * Drives the registered timers from two endless routines, one per interval, which walk the same
 * list through Pass. The position of the walk, passNext, is a member rather than a local so that
 * RemoveTimer can correct it when an event handler removes a timer in the middle of a pass.
 */
#include "Orvanta/Tools/TimeMachine.h"
#include "Orvanta/Tools/TimeHelper.h"
#include <algorithm>

namespace Orvanta::Tools {

TimeMachine::TimeMachine() {
    SetTicks(false, false);
}

void TimeMachine::Wake() {
    StartTickers();
}

void TimeMachine::OnEnable() {
    StartTickers();
}

// Both Wake and OnEnable come here, so the IsRunning checks matter: a second routine for the same
// interval would tick its timers twice as often.
void TimeMachine::StartTickers() {
    if (!secTicker.IsRunning()) secTicker = StartRoutine(SecTicker(), "TimeMachine.SecTicker");
    if (!minTicker.IsRunning()) minTicker = StartRoutine(MinTicker(), "TimeMachine.MinTicker");
}

engine::Routine TimeMachine::SecTicker() {
    return Ticker(TickInterval::Sec, 1);
}

engine::Routine TimeMachine::MinTicker() {
    return Ticker(TickInterval::Min, 60);
}

engine::Routine TimeMachine::Ticker(TickInterval interval, double waitSeconds) {
    while (true) {
        Pass(interval);
        co_await engine::WaitForSeconds{waitSeconds};
    }
}

void TimeMachine::Pass(TickInterval interval) {
    // The size is read again on each turn because a handler may add timers and make the list
    // longer.
    for (passNext = 0; passNext < timers.size();) {
        const Timer& candidate = *timers[passNext];
        if (candidate.Interval() != interval || candidate.IsPause()) {
            ++passNext;
            continue;
        }
        // Held for the visit: a handler may remove this timer and its owner may drop it.
        const std::shared_ptr<Timer> timer = timers[passNext++];
        timer->Tick();
        // IsCompleted is asked after Tick, so a timer completed by its own tick handler is not
        // completed again.
        if (timer->Type() == TimerType::Finite && !timer->IsCompleted() &&
            TimeHelper::GetUnixTimestamp() >= timer->ActionTime())
            timer->Complete();
    }
}

std::vector<std::shared_ptr<Timer>>::const_iterator TimeMachine::Find(const Timer* timer) const {
    return std::find_if(timers.begin(), timers.end(),
                        [timer](const auto& held) { return held.get() == timer; });
}

void TimeMachine::AddTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer || Contains(timer)) return;
    timers.push_back(timer);
    // Raised after the timer is in the list, so an OnStart handler already finds it registered.
    timer->OnStartEvent();
}

bool TimeMachine::Contains(const std::shared_ptr<Timer>& timer) const {
    return timer && Find(timer.get()) != timers.end();
}

void TimeMachine::RemoveTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer) return;
    const auto found = Find(timer.get());
    if (found != timers.end()) {
        const auto index = static_cast<std::size_t>(found - timers.begin());
        timers.erase(found);
        // While the timer at index 2 is visited, passNext is 3. If it removes itself, passNext
        // drops to 2, where the following timer has just moved; without this that timer would be
        // skipped. Removing index 4 needs no correction.
        if (index < passNext) --passNext;
    }
    timer->OnKillEvent();
}

} // namespace Orvanta::Tools
