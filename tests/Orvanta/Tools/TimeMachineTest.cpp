/*
 * Drives the timer machine through simulated frames and checks the exact order of the events its
 * timers raise. A journal subscribes to each watched timer and writes one line per event;
 * TakeJoined returns the lines joined by commas and empties the journal, so each check sees just
 * what happened since the last. Passes over the timers are paced by game time, once a second or
 * once a minute, while deadlines are read from the wall clock, so the tests must move both clocks
 * together. The machine is shared static state and is reset around every test.
 */
#include "Orvanta/Tools/TimeMachine.h"
#include "Orvanta/Tools/CountdownTimer.h"
#include "engine/core/WallClock.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TakeJoined.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <map>

using namespace Orvanta::Tools;
using engine::testing::TakeJoined;

namespace {

constexpr double startMs = 1'700'000'000'000.0;

// Writes "tick A", "completed A", ... for every event of the timers it watches.
struct TimerJournal {
    std::vector<std::string> lines;
    // Keyed by address, because the handlers receive just the raw timer pointer.
    std::map<const Timer*, std::string> names;

    // The handlers are bound to this journal by raw pointer, so it must stay at one address for as
    // long as a watched timer can raise events. Subscribing here, before a timer is added, is what
    // lets the start event be recorded.
    void Watch(Timer& timer, std::string name) {
        names[&timer] = std::move(name);
        timer.OnStart.Add<&TimerJournal::Started>(this);
        timer.OnTick.Add<&TimerJournal::Ticked>(this);
        timer.OnCompleted.Add<&TimerJournal::Completed>(this);
        timer.OnKill.Add<&TimerJournal::Killed>(this);
    }
    void Started(Timer* timer, const engine::EventArgs&) { lines.push_back("start " + names[timer]); }
    void Ticked(Timer* timer, const engine::EventArgs&) { lines.push_back("tick " + names[timer]); }
    void Completed(Timer* timer, const engine::EventArgs&) { lines.push_back("completed " + names[timer]); }
    void Killed(Timer* timer, const engine::EventArgs&) { lines.push_back("kill " + names[timer]); }
};

class TimeMachineTest : public ::testing::Test {
protected:
    // The clock is frozen first, so no real time can slip into the deadlines that tests work out
    // by hand.
    TimeMachineTest() {
        engine::WallClock::Freeze(startMs);
        TimeMachine::ResetForTests();
    }
    // This runs before the members are destroyed, so the machine is reset while its world and the
    // journal still exist.
    ~TimeMachineTest() override { TimeMachine::ResetForTests(); }

    std::shared_ptr<CountdownTimer> Watched(std::string name, double lifetime, TickInterval interval) {
        auto timer = std::make_shared<CountdownTimer>(lifetime, interval);
        journal.Watch(*timer, std::move(name));
        return timer;
    }
    // Whole seconds of game time at 50 frames per second; the wall clock moves with it.
    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.98 s is 49 frames even if the product falls
        // just below 49. The wall clock moves before the step, so a pass in that frame already
        // sees the new time.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
            engine::WallClock::Advance(20);
            world.Step(1, 0.02);
        }
    }

    engine::testing::World world;
    TimerJournal journal;
};

TEST_F(TimeMachineTest, IsCreatedOnFirstUseAsAnObjectThatSurvivesSceneLoads) {
    TimeMachine* machine = TimeMachine::Instance();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->sceneObject().name(), "[Orvanta.Tools.TimeMachine]");
    EXPECT_EQ(TimeMachine::Instance(), machine);
    auto timer = Watched("A", 1e6, TickInterval::Sec);
    machine->AddTimer(timer);
    world.engine().ReplaceActiveScene("Next");
    ASSERT_EQ(TimeMachine::Instance(), machine);
    // Drops the "start A" line, so that the next check holds ticks alone.
    TakeJoined(journal.lines);
    Play(2);
    EXPECT_EQ(TakeJoined(journal.lines), "tick A, tick A") << "still ticking after the scene change";
}

TEST_F(TimeMachineTest, ASecondTimerAlreadyDueCompletesOnTheNextPassRightAfterItsTick) {
    TimeMachine& machine = *TimeMachine::Instance();
    auto due = Watched("due", 0, TickInterval::Sec);
    auto minute = Watched("minute", 0, TickInterval::Min);
    machine.AddTimer(due);
    machine.AddTimer(minute);
    EXPECT_EQ(TakeJoined(journal.lines), "start due, start minute");
    // A lifetime of 0 is due as soon as it is added, but completion waits for a pass: 49 frames
    // bring none, and the 50th makes the full second.
    Play(0.98);
    EXPECT_EQ(TakeJoined(journal.lines), "");
    Play(0.02);
    EXPECT_EQ(TakeJoined(journal.lines), "tick due, completed due");
    Play(3);
    EXPECT_EQ(TakeJoined(journal.lines), "tick due, tick due, tick due") << "completed once, ticked on";
    EXPECT_TRUE(due->IsCompleted());
}

TEST_F(TimeMachineTest, AMinuteTimerCompletesOnTheFirstMinutePassAtOrAfterItsDeadline) {
    TimeMachine& machine = *TimeMachine::Instance();
    Play(10); // the minute ticker's next pass comes 50 s from now
    auto timer = Watched("minute", 5, TickInterval::Min);
    machine.AddTimer(timer);
    Play(49);
    EXPECT_EQ(TakeJoined(journal.lines), "start minute");
    // The deadline passed 44 s ago, and the remaining time shows as zero, not as a negative time.
    EXPECT_EQ(timer->FormatedTime(), "00:00:00");
    Play(1);
    EXPECT_EQ(TakeJoined(journal.lines), "tick minute, completed minute") << "45 s late on the wall clock";
}

TEST_F(TimeMachineTest, APausedTimerKeepsItsDeadlineAndCompletesOnTheFirstPassAfterResuming) {
    TimeMachine& machine = *TimeMachine::Instance();
    auto timer = Watched("A", 2.5, TickInterval::Sec);
    machine.AddTimer(timer);
    // 2.5 s left is floored to 2.
    EXPECT_EQ(timer->FormatedTime(), "00:00:02");
    Play(1);
    timer->Pause();
    Play(5);
    EXPECT_EQ(TakeJoined(journal.lines), "start A, tick A");
    EXPECT_FALSE(timer->IsCompleted());
    // The clock now stands at 6 s, well past the deadline of 2.5 s. Resuming raises nothing by
    // itself; the pass at 7 s ticks and completes the timer.
    timer->Resume();
    Play(1);
    EXPECT_EQ(TakeJoined(journal.lines), "tick A, completed A");
}

TEST_F(TimeMachineTest, TimersAreAddedOnceAndKilledOnRemovalEvenWhenNotRegistered) {
    TimeMachine& machine = *TimeMachine::Instance();
    auto timer = Watched("A", 60, TickInterval::Sec);
    machine.AddTimer(timer);
    // The second add is ignored: no further start event and still one entry.
    machine.AddTimer(timer);
    EXPECT_EQ(TakeJoined(journal.lines), "start A");
    EXPECT_EQ(machine.TimerCount(), 1u);
    EXPECT_TRUE(machine.Contains(timer));
    machine.RemoveTimer(timer);
    EXPECT_FALSE(machine.Contains(timer));
    // The timer is no longer registered, yet removal raises its kill event again.
    machine.RemoveTimer(timer);
    EXPECT_EQ(TakeJoined(journal.lines), "kill A, kill A");
    EXPECT_FALSE(machine.Contains(nullptr));
    machine.RemoveTimer(nullptr);
    machine.AddTimer(nullptr);
    EXPECT_EQ(machine.TimerCount(), 0u);
    Play(2);
    EXPECT_EQ(TakeJoined(journal.lines), "");
}

// Removes timers from inside a pass, as a handler might.
struct Remover {
    TimeMachine* machine;
    std::vector<std::shared_ptr<Timer>> toRemove;
    void OnTick(Timer*, const engine::EventArgs&) {
        for (const auto& timer : toRemove)
            machine->RemoveTimer(timer);
        // A timer that removes itself loses this share while its own OnTick is still running, so
        // the pass must hold one of its own. Emptying the list also makes later ticks remove
        // nothing.
        toRemove.clear();
    }
};

TEST_F(TimeMachineTest, RemovalsDuringAPassNeitherSkipNorRepeatTheOthers) {
    TimeMachine& machine = *TimeMachine::Instance();
    std::vector<std::shared_ptr<CountdownTimer>> timers;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        timers.push_back(Watched(name, 1e6, TickInterval::Sec));
        machine.AddTimer(timers.back());
    }
    TakeJoined(journal.lines);
    // B removes itself and A (both behind the walk), D removes E (ahead of it).
    Remover atB{&machine, {timers[1], timers[0]}};
    Remover atD{&machine, {timers[4]}};
    // Added after the journal's handler, so the tick of B or D is written before the kills it
    // causes.
    timers[1]->OnTick.Add<&Remover::OnTick>(&atB);
    timers[3]->OnTick.Add<&Remover::OnTick>(&atD);
    timers[1].reset(); // the owner lets go: the machine's share keeps B alive through its visit
    Play(1);
    // Removing B and A moves C from place 2 to place 0. A walk that simply went on with its old
    // index would miss C and D. E is removed before its turn and gets no tick.
    EXPECT_EQ(TakeJoined(journal.lines), "tick A, tick B, kill B, kill A, tick C, tick D, kill E");
    Play(1);
    EXPECT_EQ(TakeJoined(journal.lines), "tick C, tick D");
}

TEST_F(TimeMachineTest, ADriverSwitchedOffAndOnAgainTicksAgain) {
    TimeMachine& machine = *TimeMachine::Instance();
    auto timer = Watched("A", 1e6, TickInterval::Sec);
    machine.AddTimer(timer);
    TakeJoined(journal.lines);
    machine.sceneObject().SetActive(false);
    Play(3);
    EXPECT_EQ(TakeJoined(journal.lines), "");
    machine.sceneObject().SetActive(true);
    EXPECT_EQ(TakeJoined(journal.lines), "tick A") << "a pass at once, as at creation";
    Play(1);
    EXPECT_EQ(TakeJoined(journal.lines), "tick A");
}

TEST_F(TimeMachineTest, AfterTheDriverIsDestroyedInstanceIsNullEvenForANewDriver) {
    TimeMachine* machine = TimeMachine::Instance();
    auto timer = Watched("A", 1e6, TickInterval::Sec);
    machine->AddTimer(timer);
    engine::Destroy(&machine->sceneObject());
    Play(3);
    // The machine is not created anew after its destruction, and the component added below does
    // not take its place either.
    EXPECT_EQ(TimeMachine::Instance(), nullptr);
    world.CreateObject("Driver")->AddComponent<TimeMachine>();
    EXPECT_EQ(TimeMachine::Instance(), nullptr);
    EXPECT_EQ(TakeJoined(journal.lines), "start A") << "no ticks once destroyed";
}

TEST_F(TimeMachineTest, PassesAllocateNothingWhileTimersTickCompleteAndPause) {
    TimeMachine& machine = *TimeMachine::Instance();
    std::vector<std::shared_ptr<CountdownTimer>> timers;
    // These timers are not watched, since the journal's strings would allocate during the count.
    for (int i = 0; i < 1000; ++i) {
        // Deadlines from 70 s to 169 s: many come due while allocations are counted.
        timers.push_back(
            std::make_shared<CountdownTimer>(70 + i % 100, i % 2 ? TickInterval::Sec : TickInterval::Min));
        if (i % 7 == 0) timers.back()->Pause();
        machine.AddTimer(timers.back());
    }
    // The first 65 s include a minute pass, so both kinds of pass have run once before counting
    // starts. The counted part ends at 190 s, after the last deadline at 169 s and after the
    // minute passes at 120 s and 180 s.
    Play(65);
    engine::testing::AllocationCounter::Start();
    Play(125);
    engine::testing::AllocationCounter::Stop();
    EXPECT_EQ(engine::testing::AllocationCounter::Count(), 0);
    EXPECT_TRUE(timers[1]->IsCompleted());
    // Its deadline was 77 s, but a paused timer does not complete however late it gets.
    EXPECT_FALSE(timers[7]->IsCompleted()) << "paused";
}

} // namespace
