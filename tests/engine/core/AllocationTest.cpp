/*
 * Proves that steady running costs no heap allocation, by counting allocations over 120 frames
 * after a warm-up of equal length. Twenty components raise events to one another, move their
 * transforms, and keep long and short routines going. Setup and warm-up must come before the
 * counter starts, since growing lists and pools may allocate.
 */
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::testing::AllocationCounter;

struct Busy : engine::Component {
    engine::EventHandler<> tick;
    int heard = 0;
    int resumed = 0;

    void Heard(engine::Object*, const engine::EventArgs&) { ++heard; }
    // Passes through four kinds of wait in each turn, so every one of these queues is in use while
    // allocations are counted.
    engine::Routine Co_Every() {
        for (;;) {
            co_await engine::NextFrame{};
            ++resumed;
            co_await engine::WaitForSeconds{0.05};
            co_await engine::EndOfFrame{};
            co_await engine::WaitForSecondsRealtime{0.01};
        }
    }
    engine::Routine Co_Short() {
        co_await engine::NextFrame{};
        ++resumed;
    }

protected:
    void FrameTick() override {
        tick.Raise(this, engine::EventArgs::Empty);
        transform().SetLocalPosition(transform().localPosition() + engine::Vector3(0, 0, 0.1f));
        // Start and end a short routine every frame: the frame pool recycles its memory.
        StartRoutine(Co_Short());
    }
};

TEST(Allocation, RaisingEventsRunningFramesAndResumingRoutinesAllocateNothingOnceRunning) {
    AllocationCounter::Start();
    // The volatile pointer keeps the compiler from removing the unused new and delete, which would
    // leave the count at 0.
    int* volatile probe = new int(1);
    delete probe;
    AllocationCounter::Stop();
    ASSERT_EQ(AllocationCounter::Count(), 1) << "the counting allocator is in use";

    engine::testing::World world;
    std::vector<Busy*> busy;
    for (int i = 0; i < 20; ++i) {
        auto* obj = world.CreateObject("B" + std::to_string(i));
        world.CreateObject("Child", obj);
        auto& b = obj->AddComponent<Busy>();
        busy.push_back(&b);
        b.StartRoutine(b.Co_Every());
        b.StartRoutine(b.Co_Every());
    }
    for (Busy* b : busy)
        for (Busy* listener : busy)
            b->tick.Add<&Busy::Heard>(listener);
    world.Step(120); // warm up: lists, pools and wait queues reach their working size

    AllocationCounter::Start();
    world.Step(120);
    for (Busy* b : busy)
        b->tick.Raise(nullptr, engine::EventArgs::Empty);
    AllocationCounter::Stop();

    EXPECT_EQ(AllocationCounter::Count(), 0);
    // 240 frames with 20 raisers give 4800 calls per listener; the 20 raises made by hand bring it
    // to 4820.
    EXPECT_GT(busy[0]->heard, 240 * 20);
    // Short routines add at most one per frame, 240 in all, so passing that needs the long ones
    // too.
    EXPECT_GT(busy[0]->resumed, 240);
}

} // namespace
