// One headless frame of the busiest shipped level (the catalogue's last, Airplane03) with the autoplay
// bot playing it: frame cost (mean from the framework; median and 99th percentile as counters) and heap
// allocations per frame once the level runs. Frames are 1/60 s of game time; the measured stretch
// starts 4 s into the level, so pools of bullets and effects have filled.
#include "app/AutoplayBot.h"
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Orvanta::Kestrion::App;

constexpr double kDt = 1.0 / 60;
constexpr int kBusiestLevel = 2;
constexpr int kWarmUpFrames = 240;

bool LevelRunning() {
    auto* manager = engine::Engine::Get().FindObjectOfType<Orvanta::Kestrion::GameManager>();
    const Orvanta::Kestrion::Level* level = manager ? manager->Level() : nullptr;
    return level && level->PlayerManager() && level->PlayerManager()->IsActive() && !level->IsCompleted();
}

void BM_BusiestLevelFrameWithBot(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine& engine = engine::Engine::Get();
    engine.Reset();
    engine.SetClock(std::make_unique<engine::FixedClock>(kDt));
    app::GameTypes::Register();
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "kestrion-bench-frame";
    std::filesystem::remove_all(data);
    engine::PreferenceStore::SetDefaultDataDirectory(data.string());
    App::ResetForTests();
    App::SetCurrentLevelIndex(kBusiestLevel);
    if (!engine::SceneManager::LoadSceneNow(App::GetSceneName())) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    app::AutoplayBot bot(app::AutoplayBot::Mode::Play);
    for (int i = 0; i < 600 && !LevelRunning(); ++i) {
        bot.BeforeFrame();
        engine.Frame();
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        bot.BeforeFrame();
        engine.Frame();
    }
    if (!LevelRunning()) {
        state.SkipWithError("the bot did not get the level going");
        return;
    }

    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(state.max_iterations));
    long framesAllocating = 0;
    using engine::testing::AllocationCounter;
    AllocationCounter::Start();
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        const auto t0 = std::chrono::steady_clock::now();
        bot.BeforeFrame();
        engine.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        costs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        framesAllocating += AllocationCounter::Count() != before;
    }
    AllocationCounter::Stop();
    const long used = AllocationCounter::Count();
    const bool stillRunning = LevelRunning();

    std::sort(costs.begin(), costs.end());
    auto percentile = [&](double p) { return costs[static_cast<std::size_t>(p * (costs.size() - 1))]; };
    state.counters["median_us"] = percentile(0.5);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["allocs/frame"] = double(used) / double(state.iterations());
    state.counters["frames_allocating"] = double(framesAllocating);
    state.counters["level_running_at_end"] = stillRunning ? 1 : 0;

    engine.Reset();
    App::ResetForTests();
    engine::PreferenceStore::CloseDefault();
    engine::Resources::UnloadAll();
    std::filesystem::remove_all(data);
}
// 50 s of the level's play (it lasts about 70 s), one frame per iteration.
BENCHMARK(BM_BusiestLevelFrameWithBot)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
