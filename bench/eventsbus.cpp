// Publishing on the library's event bus: one event class with 10 member handlers, next to the engine's
// Event and a plain std::function loop with the same handlers.
#include "Orvanta/EventsBus.h"
#include "engine/core/Event.h"
#include "engine/testing/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

// Each benchmark sends one point to ten counters per iteration, so every counter's total grows by
// one each time. The bus is reached through static calls and is reset around its run, while the
// other two keep their handlers in local objects. Only the bus run counts allocations.
constexpr int kHandlers = 10;

struct Scored : IEvent {
    int points = 1;
};

struct Counter {
    long total = 0;
    // The cast is unchecked, so this handler may be registered for Scored events only.
    void OnEvent(const IEvent& e) { total += static_cast<const Scored&>(e).points; }
    void OnPoints(int points) { total += points; }
};

void BM_EventsBusPublish(benchmark::State& state) {
    EventsBus::ResetForTests();
    // Sized once and never grown, since the handlers keep the addresses of its elements.
    std::vector<Counter> counters(kHandlers);
    for (Counter& c : counters)
        EventsBus::AddEventListener<Scored>(EventsBus::Handler::Of<&Counter::OnEvent>(&c));
    const Scored event;
    // Counting starts after the listeners are added, which keeps their registration out of
    // allocs/iter.
    engine::testing::AllocationCounter::Start();
    for (auto _ : state)
        EventsBus::Publish(event);
    engine::testing::AllocationCounter::Stop();
    state.counters["allocs/iter"] =
        benchmark::Counter(double(engine::testing::AllocationCounter::Count()) / double(state.iterations()));
    benchmark::DoNotOptimize(counters[0].total);
    EventsBus::ResetForTests();
}
BENCHMARK(BM_EventsBusPublish);

void BM_EngineEventRaise(benchmark::State& state) {
    std::vector<Counter> counters(kHandlers);
    // The points travel as a plain int, so this handler needs no cast from IEvent.
    engine::Event<int> event;
    for (Counter& c : counters)
        event.Add<&Counter::OnPoints>(&c);
    for (auto _ : state)
        event.Raise(1);
    benchmark::DoNotOptimize(counters[0].total);
}
BENCHMARK(BM_EngineEventRaise);

void BM_StdFunctionLoop(benchmark::State& state) {
    std::vector<Counter> counters(kHandlers);
    std::vector<std::function<void(const IEvent&)>> handlers;
    // The captured reference names the vector's element, not the loop variable, and stays valid
    // after this loop.
    for (Counter& c : counters)
        handlers.emplace_back([&c](const IEvent& e) { c.OnEvent(e); });
    const Scored event;
    for (auto _ : state)
        for (const auto& handler : handlers)
            handler(event);
    benchmark::DoNotOptimize(counters[0].total);
}
BENCHMARK(BM_StdFunctionLoop);

} // namespace
