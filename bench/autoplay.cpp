// The whole campaign in one process: the autoplay bot plays every level of the catalogue from a fresh
// save, frames of 1/60 s, scene loads included. Reports the game time played, the frames, and how
// many times faster than real time the run goes (x_realtime = game seconds / wall seconds).
#include "PrivateTempDir.h"
#include "app/AutoplayBot.h"
#include "app/GameEventLog.h"
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/LevelsDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using Orvanta::Kestrion::App;

constexpr double kDt = 1.0 / 60;
// A run that has not finished after this much game time per level has gone wrong.
constexpr double kGiveUpSecondsPerLevel = 300;

void BM_CampaignAutoplayRun(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    app::GameTypes::Register();
    const std::filesystem::path data = PrivateTempDir("kestrion-bench-autoplay");
    double gameSeconds = 0, wallSeconds = 0;
    long frames = 0;
    int completed = 0;
    for (auto _ : state) {
        engine::Engine& engine = engine::Engine::Get();
        engine.Reset();
        engine.SetClock(std::make_unique<engine::FixedClock>(kDt));
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
        engine::PhysicsSettings::ApplyProject();
        std::filesystem::remove_all(data);
        engine::PreferenceStore::SetDefaultDataDirectory(data.string());
        App::ResetForTests();
        const int levels = App::Levels() ? App::Levels()->Count() : 0;

        const auto start = std::chrono::steady_clock::now();
        int levelsCompleted = 0;
        {
            app::GameEventLog log(app::GameEventLog::Format::Json, [&](std::string_view line) {
                levelsCompleted += line.find("\"level_completed\"") != std::string_view::npos;
            });
            app::AutoplayBot bot(app::AutoplayBot::Mode::Play);
            if (!engine::SceneManager::LoadSceneNow(App::GetSceneName())) {
                state.SkipWithError("the game scene does not load");
                return;
            }
            while (log.LevelOutcomes() < levels && engine::Time::time() < kGiveUpSecondsPerLevel * levels) {
                bot.BeforeFrame();
                engine.Frame();
                log.EndFrame();
            }
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine::Time::time();
        frames += static_cast<long>(engine::Time::frameCount());
        completed += levelsCompleted;

        engine.Reset();
        App::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }
    std::filesystem::remove_all(data);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["levels_completed"] = completed / runs;
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_CampaignAutoplayRun)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
