// Resuming 10,000 waiting routines per frame: whole frames of the engine with nothing else to do.
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int routineCount = 10'000;

struct Host : engine::Component {
    long resumed = 0;
    engine::Routine Co_EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            ++resumed;
        }
    }
    // Every routine waits one frame of game time, so all of them come due each frame.
    engine::Routine Co_Timed() {
        for (;;) {
            co_await engine::WaitForSeconds{1.0 / 60};
            ++resumed;
        }
    }
    engine::Routine Co_Once() {
        co_await engine::NextFrame{};
        ++resumed;
    }
};

template <engine::Routine (Host::*Make)()> void ResumeEachFrame(benchmark::State& state) {
    engine::testing::World world;
    auto& host = world.CreateObject("Host")->AddComponent<Host>();
    for (int i = 0; i < routineCount; ++i)
        host.StartRoutine((host.*Make)());
    world.Step(3);
    long before = host.resumed;
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(host.resumed - before);
}

void BM_Resume10kNextFrameRoutinesPerFrame(benchmark::State& state) {
    ResumeEachFrame<&Host::Co_EveryFrame>(state);
}
BENCHMARK(BM_Resume10kNextFrameRoutinesPerFrame)->Unit(benchmark::kMicrosecond);

void BM_Resume10kWaitForSecondsRoutinesPerFrame(benchmark::State& state) {
    ResumeEachFrame<&Host::Co_Timed>(state);
}
BENCHMARK(BM_Resume10kWaitForSecondsRoutinesPerFrame)->Unit(benchmark::kMicrosecond);

// Starting a routine and letting it finish a frame later, 10,000 per frame (frames from the pool).
void BM_StartAndFinish10kRoutinesPerFrame(benchmark::State& state) {
    engine::testing::World world;
    auto& host = world.CreateObject("Host")->AddComponent<Host>();
    for (auto _ : state) {
        for (int i = 0; i < routineCount; ++i)
            host.StartRoutine(host.Co_Once());
        world.Step();
    }
    state.SetItemsProcessed(host.resumed);
}
BENCHMARK(BM_StartAndFinish10kRoutinesPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
