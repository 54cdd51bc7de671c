// Raising an engine event with 10 member-function handlers, next to its peers: the plain loop over a
// vector of std::function it replaces, and raw delegates (object and function pointer pairs, nothing
// checked). The event also checks each target's liveness and keeps the snapshot rules.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

// Three benchmarks deliver the same notification to ten listeners and differ only in how the
// handlers are stored and called. Each builds its own fixture and handler list before the timed
// loop, so registration is not measured. The listeners count the calls they receive, and that
// total, divided by the run's time, becomes the handlers/s counter.
constexpr int handlerCount = 10;

struct Listener : engine::Component {
    long heard = 0;
    void OnRaised(engine::Object*, const engine::EventArgs&) { ++heard; }
};

// The listeners are borrowed pointers to components on objects made through the world, so the
// world has to stay alive as long as they are used.
struct Fixture {
    engine::testing::World world;
    std::vector<Listener*> listeners;
    Fixture() {
        for (int i = 0; i < handlerCount; ++i)
            listeners.push_back(&world.CreateObject("Listener")->AddComponent<Listener>());
    }
    // The rate rests on calls that really arrived: 10,000,000 iterations with 10 listeners give
    // 100,000,000.
    long Heard() const {
        long total = 0;
        for (Listener* l : listeners)
            total += l->heard;
        return total;
    }
};

void BM_EventRaise10MemberHandlers(benchmark::State& state) {
    Fixture f;
    engine::EventHandler<> event;
    for (Listener* l : f.listeners)
        event.Add<&Listener::OnRaised>(l);
    engine::Object* sender = f.listeners[0];
    for (auto _ : state) {
        event.Raise(sender, engine::EventArgs::Empty);
        // Makes the compiler treat memory as read here, so the increments of one iteration cannot
        // be merged with those of the next.
        benchmark::ClobberMemory();
    }
    state.counters["handlers/s"] =
        benchmark::Counter(static_cast<double>(f.Heard()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EventRaise10MemberHandlers)->Iterations(10'000'000);

void BM_StdFunctionVector10Handlers(benchmark::State& state) {
    Fixture f;
    std::vector<std::function<void(engine::Object*, const engine::EventArgs&)>> handlers;
    // The pointer is captured by value, because the loop variable is gone by the time the handler
    // runs.
    for (Listener* l : f.listeners)
        handlers.emplace_back([l](engine::Object* s, const engine::EventArgs& e) { l->OnRaised(s, e); });
    engine::Object* sender = f.listeners[0];
    for (auto _ : state) {
        for (auto& h : handlers)
            h(sender, engine::EventArgs::Empty);
        benchmark::ClobberMemory();
    }
    state.counters["handlers/s"] =
        benchmark::Counter(static_cast<double>(f.Heard()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StdFunctionVector10Handlers)->Iterations(10'000'000);

void BM_RawDelegates10Handlers(benchmark::State& state) {
    Fixture f;
    struct Delegate {
        void* target;
        void (*call)(void*, engine::Object*, const engine::EventArgs&);
    };
    std::vector<Delegate> handlers;
    for (Listener* l : f.listeners)
        handlers.push_back({l, [](void* t, engine::Object* s, const engine::EventArgs& e) {
                                // The cast back is valid only because the stored target was a
                                // Listener* when it became void*; a pointer to a base class must
                                // not be stored here.
                                static_cast<Listener*>(t)->OnRaised(s, e);
                            }});
    engine::Object* sender = f.listeners[0];
    for (auto _ : state) {
        for (const Delegate& d : handlers)
            d.call(d.target, sender, engine::EventArgs::Empty);
        benchmark::ClobberMemory();
    }
    state.counters["handlers/s"] =
        benchmark::Counter(static_cast<double>(f.Heard()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawDelegates10Handlers)->Iterations(10'000'000);

} // namespace
