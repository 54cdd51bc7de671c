/*
 * Starts coroutines on components in a test World, steps frames, and compares the text they leave
 * in the journal with the expected order. A routine runs up to its first co_await inside
 * StartRoutine; later frames resume it after the ticks, and end-of-frame waits come last. Tests
 * also cover what ends a routine early: stopping, disabling, deactivating, destroying and
 * throwing. The journal is static and shared, so SetUp clears it, and reading it with Joined
 * empties it, which lets each check cover only the entries since the last one.
 */
#include "engine/core/Routine.h"
#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using engine::SceneObject;
using engine::testing::World;

namespace {

// Runs routines and writes what they see into the shared journal.
class Runner : public engine::Component {
public:
    // Co_StopSelf stops itself through this handle, so a test must store the result of
    // StartRoutine here before it steps the world.
    engine::RoutineHandle handle;
    int steps = 0;
    // Co_Until polls this flag; setting it writes nothing to the journal until the next check
    // resumes the routine.
    bool flag = false;
    // Tests that check only routine output turn this off, since each frame would otherwise add a
    // tick entry.
    bool journalTicks = true;

    // A count of n gives n frame entries and n waits, so the done entry comes one frame after the
    // last of them. With a count of 2 started in frame 1, the entries fall in frames 1 and 2 and
    // the done entry in frame 3.
    engine::Routine Co_Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Recorder::Journal().push_back("routine frame " + std::to_string(engine::Time::frameCount()));
            co_await engine::NextFrame{};
        }
        Recorder::Journal().push_back("routine done");
    }
    engine::Routine Co_Seconds(double seconds) {
        co_await engine::WaitForSeconds{seconds};
        Recorder::Journal().push_back("seconds at frame " + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Co_Realtime(double seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        Recorder::Journal().push_back("realtime at frame " + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Co_EndOfFrame() {
        for (;;) {
            co_await engine::EndOfFrame{};
            Recorder::Journal().push_back("end of frame");
        }
    }
    engine::Routine Co_StopSelf() {
        for (;;) {
            ++steps;
            // The first pass runs inside StartRoutine, before its caller can assign the handle, so
            // the stop has to wait for the second pass. The body then carries on to the co_await
            // below and is not resumed from there.
            if (steps == 2) StopRoutine(handle);
            co_await engine::NextFrame{};
        }
    }
    engine::Routine Co_Throw() {
        co_await engine::NextFrame{};
        throw std::runtime_error("bad step");
    }
    engine::Routine Co_Until() {
        // The lambda captures nothing and gets the runner back through the void pointer. The
        // pointer passed must be a Runner pointer for the cast to be valid.
        co_await engine::WaitUntil{[](void* self) { return static_cast<Runner*>(self)->flag; }, this};
        Recorder::Journal().push_back("until at frame " + std::to_string(engine::Time::frameCount()));
    }

protected:
    void FrameTick() override {
        if (journalTicks) Recorder::Journal().push_back("tick " + std::to_string(engine::Time::frameCount()));
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Journal().clear();
        // The name R appears in the expected exception log and in the dump text, so renaming the
        // object breaks those tests.
        obj = world.CreateObject("R");
        runner = &obj->AddComponent<Runner>();
    }
    World world;
    SceneObject* obj = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Routines, StartRunsAtOnceThenResumesOncePerFrameAfterTheTicks) {
    world.Step(); // the runner ticks from now on
    Recorder::Journal().clear();
    runner->handle = runner->StartRoutine(runner->Co_Frames(2));
    EXPECT_EQ(Recorder::Joined(), "routine frame 1");
    EXPECT_TRUE(runner->handle.IsRunning());
    // Frame 2 writes the second entry, frame 3 ends the loop, and frame 4 has only the tick
    // because the routine is gone.
    world.Step(3);
    EXPECT_EQ(Recorder::Joined(), "tick 2, routine frame 2, tick 3, routine done, tick 4");
    EXPECT_FALSE(runner->handle.IsRunning());
    EXPECT_EQ(world.engine().routines().Count(), 0u);
}

TEST_F(Routines, NextFrameFromAFrameTickWaitsForTheNextFrame) {
    // Overriding FrameTick removes the inherited tick entries, so the ticks in the expected text
    // come only from the fixture's runner. Starting the routine from within a tick puts its first
    // wait before the point in the same frame where waiting routines resume.
    struct Ticker : Runner {
        void FrameTick() override {
            if (engine::Time::frameCount() == 2) StartRoutine(Co_Frames(1));
        }
    };
    obj->AddComponent<Ticker>();
    world.Step(4);
    EXPECT_EQ(Recorder::Joined(), "tick 1, tick 2, routine frame 2, tick 3, routine done, tick 4")
        << "not resumed in frame 2's step 6";
}

TEST_F(Routines, WaitForSecondsFollowsScaledGameTime) {
    struct Case {
        float timeScale;
        int expectedFrame; // 1/60 s frames
    };
    // At scale 2 each frame adds 1/30 s of game time, so one second takes 30 frames; at scale 0.5
    // it takes 120.
    for (Case c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}}) {
        // A World of its own starts the frame count again for each case, so the expected frame
        // equals the number of steps taken.
        World w;
        Recorder::Journal().clear();
        auto& r = w.CreateObject("R")->AddComponent<Runner>();
        r.journalTicks = false;
        engine::Time::SetTimeScale(c.timeScale);
        r.StartRoutine(r.Co_Seconds(1.0));
        // Stopping one frame short shows that the wait does not end early; the single step after
        // it shows that it does not end late.
        w.Step(c.expectedFrame - 1);
        EXPECT_EQ(Recorder::Joined(), "") << c.timeScale;
        w.Step();
        EXPECT_EQ(Recorder::Joined(), "seconds at frame " + std::to_string(c.expectedFrame)) << c.timeScale;
    }
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealtimeWaitsRunOn) {
    runner->journalTicks = false;
    engine::Time::SetTimeScale(0);
    runner->StartRoutine(runner->Co_Seconds(0.5));
    runner->StartRoutine(runner->Co_Realtime(0.5));
    // 29 frames are 29/60 s, just under the half second, so the realtime wait ends in frame 30.
    world.Step(29);
    EXPECT_EQ(Recorder::Joined(), "");
    world.Step(200);
    EXPECT_EQ(Recorder::Joined(), "realtime at frame 30");
    engine::Time::SetTimeScale(1);
    // 229 frames have passed without game time moving, so the scaled wait still needs its full 30
    // frames and ends in frame 259.
    world.Step(30);
    EXPECT_EQ(Recorder::Joined(), "seconds at frame 259");
}

TEST_F(Routines, ZeroWaitStillYieldsAFrame) {
    runner->journalTicks = false;
    // A zero wait does not complete inside StartRoutine, so the code after it first runs in the
    // next frame.
    runner->StartRoutine(runner->Co_Seconds(0));
    EXPECT_EQ(Recorder::Joined(), "");
    world.Step();
    EXPECT_EQ(Recorder::Joined(), "seconds at frame 1");
}

TEST_F(Routines, EndOfFrameResumesAfterTicksAndRoutinesOfTheSameFrame) {
    world.Step();
    Recorder::Journal().clear();
    runner->StartRoutine(runner->Co_EndOfFrame());
    runner->StartRoutine(runner->Co_Frames(1));
    // Co_Frames wrote its first entry while starting, and this second clear drops it.
    Recorder::Journal().clear();
    world.Step(2);
    EXPECT_EQ(Recorder::Joined(), "tick 2, routine done, end of frame, tick 3, end of frame");
}

TEST_F(Routines, StopOnDisableDeactivationAndDestroy) {
    runner->journalTicks = false;
    auto a = runner->StartRoutine(runner->Co_Frames(100));
    runner->SetEnabled(false);
    EXPECT_FALSE(a.IsRunning());

    runner->SetEnabled(true);
    auto b = runner->StartRoutine(runner->Co_Frames(100));
    obj->SetActive(false);
    EXPECT_FALSE(b.IsRunning());
    // This drops the entries written when the routines started, so an empty journal after two
    // frames proves that none was resumed.
    Recorder::Journal().clear();
    world.Step(2);
    EXPECT_EQ(Recorder::Joined(), "");

    EXPECT_FALSE(runner->StartRoutine(runner->Co_Frames(1)).IsRunning()) << "refused on an inactive object";
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "routine was not started"));

    obj->SetActive(true);
    auto c = runner->StartRoutine(runner->Co_Frames(100));
    // The object itself is freed later, but its routines end within this call, which is why the
    // checks need no step in between.
    engine::Destroy(obj);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(world.engine().routines().Count(), 0u);
}

TEST_F(Routines, StopFromInsideTheRoutineItselfIsSafe) {
    runner->journalTicks = false;
    runner->handle = runner->StartRoutine(runner->Co_StopSelf());
    world.Step();
    EXPECT_EQ(runner->steps, 2);
    EXPECT_FALSE(runner->handle.IsRunning());
    world.Step(3);
    EXPECT_EQ(runner->steps, 2);
    EXPECT_EQ(world.engine().routines().Count(), 0u);
}

TEST_F(Routines, DestroyingItsObjectFromInsideTheRoutineIsSafe) {
    struct Self : engine::Component {
        engine::Routine Co_Kill() {
            co_await engine::NextFrame{};
            // This frees the component whose coroutine is still executing. From here on the body
            // must not touch this or its members; it only reaches the next co_await, where it must
            // stay suspended for good.
            engine::DestroyImmediate(&sceneObject());
            co_await engine::NextFrame{};
            ADD_FAILURE() << "resumed after its object was freed";
        }
    };
    auto& self = world.CreateObject("S")->AddComponent<Self>();
    auto handle = self.StartRoutine(self.Co_Kill());
    world.Step(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.engine().routines().Count(), 0u);
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    runner->journalTicks = false;
    // The throw comes after a NextFrame wait, so it leaves the coroutine during a world step
    // rather than in StartRoutine. The logged text joins the name given here, the object's name
    // and the exception's message.
    auto h = runner->StartRoutine(runner->Co_Throw(), "Co_Throw");
    world.Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Exception, "routine Co_Throw on 'R': bad step"));
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    runner->journalTicks = false;
    runner->StartRoutine(runner->Co_Until());
    world.Step(3);
    // The flag changes between frames 3 and 4, so frame 4 makes the first check that succeeds.
    runner->flag = true;
    world.Step();
    EXPECT_EQ(Recorder::Joined(), "until at frame 4");
}

TEST_F(Routines, StopRoutineOnlyStopsItsOwnComponentsRoutines) {
    auto& other = obj->AddComponent<Runner>();
    runner->journalTicks = false;
    other.journalTicks = false;
    auto h = runner->StartRoutine(runner->Co_Frames(100));
    engine::RoutineHandle copy = h;
    // The handle is valid but its routine was started by runner, so the call on another component
    // of the same object leaves it running.
    other.StopRoutine(copy);
    EXPECT_TRUE(h.IsRunning());
    runner->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    // Both handles refer to one routine, so stopping it through h shows in the copy as well.
    EXPECT_FALSE(copy.IsRunning());
}

TEST_F(Routines, DumpListsNamedRoutines) {
    runner->StartRoutine(runner->Co_Frames(10), "Co_Frames");
    EXPECT_NE(world.engine().routines().Dump().find("Co_Frames on R"), std::string::npos);
}

} // namespace
