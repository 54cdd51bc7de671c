// One headless frame of each shipped level with the autoplay bot playing it: frame cost (mean from
// the framework; median, 99th percentile and their ratio as counters) and heap allocations once the
// level runs. Frames are 1/60 s of game time; the measured stretch starts when the level has started
// and ends at its outcome or after 3000 frames.
#include "app/BotLevelRun.h"
#include "engine/core/Log.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace {

constexpr int kMostFrames = 3000;

void BM_LevelFrameWithBot(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::TemporaryDirectory data("kestrion-bench-frame");
    app::BotLevelRun run(static_cast<int>(state.range(0)), KESTRION_ASSETS_DIR, data.path());
    if (!run.Loaded() || !run.PlayUntilStarted()) {
        state.SkipWithError("the bot did not get the level going");
        return;
    }
    std::vector<double> costs;
    costs.reserve(kMostFrames);
    long framesAllocating = 0, framesPlayed = 0;
    using engine::testing::AllocationCounter;
    AllocationCounter::Start();
    for (auto _ : state) {
        if (!run.Running()) continue; // the outcome came: the remaining iterations measure nothing
        const long before = AllocationCounter::Count();
        const auto t0 = std::chrono::steady_clock::now();
        run.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        costs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // The outcome's own frame starts the outcome screens and saves: play is over.
        framesAllocating += run.Running() && AllocationCounter::Count() != before;
        ++framesPlayed;
    }
    AllocationCounter::Stop();
    std::sort(costs.begin(), costs.end());
    auto percentile = [&](double p) { return costs[static_cast<std::size_t>(p * double(costs.size() - 1))]; };
    state.counters["frames"] = double(framesPlayed);
    state.counters["median_us"] = percentile(0.5);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["p99/median"] = percentile(0.99) / percentile(0.5);
    state.counters["frames_allocating"] = double(framesAllocating);
}

// The catalogue's levels, read from the shipped file (the benchmarks are registered before main).
void EveryShippedLevel(benchmark::internal::Benchmark* b) {
    std::ifstream in(KESTRION_ASSETS_DIR "/LevelsDatabase.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    const auto levels = catalogue.is_discarded() ? 0 : catalogue["fields"]["levels"].size();
    for (std::size_t i = 0; i < levels; ++i)
        b->Arg(static_cast<int64_t>(i));
}

BENCHMARK(BM_LevelFrameWithBot)
    ->Apply(EveryShippedLevel)
    ->Iterations(kMostFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace
