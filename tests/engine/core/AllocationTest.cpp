// Replaces the global allocation functions of this test program with counting ones. They count only
// while `counting` is set, so every other test in the program is unaffected.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// The replacements pair malloc with free on purpose; g++ cannot see that they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {
bool counting = false;
long allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Busy : engine::Component {
    engine::EventHandler<> tick;
    int heard = 0;
    int resumed = 0;

    void Heard(engine::Object*, const engine::EventArgs&) { ++heard; }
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
    counting = true;
    int* volatile probe = new int(1);
    delete probe;
    counting = false;
    ASSERT_EQ(allocations, 1) << "the counting allocator is in use";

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

    counting = true;
    allocations = 0;
    world.Step(120);
    for (Busy* b : busy)
        b->tick.Raise(nullptr, engine::EventArgs::Empty);
    counting = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(busy[0]->heard, 240 * 20);
    EXPECT_GT(busy[0]->resumed, 240);
}

} // namespace
