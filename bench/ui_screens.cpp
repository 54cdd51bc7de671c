// The screens' own animations: a frame of the shipped main menu with its looping tweens running
// (PLAY pulsing) and a press and release of its buttons' feedback every few frames, and a frame of a
// CurveMovement flight of 30 screen particles. Each reports heap allocations per frame (none once
// running).
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseParticles.h"
#include "Orvanta/FrameworkUI/UIButtonTransition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include "engine/ui/PointerEventData.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using engine::testing::AllocationCounter;

// Averages what was counted between Start and Stop over the timed frames, so call it after the
// loop and after Stop, when both numbers are final.
void ReportAllocations(benchmark::State& state) {
    state.counters["allocs/frame"] =
        benchmark::Counter(double(AllocationCounter::Count()) / double(state.iterations()));
}

void BM_MainMenuFrame(benchmark::State& state) {
    engine::testing::World world;
    engine::TemporaryDirectory data;
    // Types are registered and the asset and preference directories set before the scene loads, so
    // the load can rely on them and preferences go to the temporary directory.
    app::GameTypes::Register();
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
    engine::PreferenceStore::SetDefaultDataDirectory(data.path());
    Orvanta::Kestrion::App::ResetForTests();
    if (!engine::SceneManager::LoadSceneNow(Orvanta::Kestrion::App::GetSceneName())) {
        state.SkipWithError("the shipped scene does not load");
        return;
    }
    // Lets 120 frames pass uncounted, so start-up work and its allocations stay out of the
    // figures.
    world.Step(120);
    auto* ui = engine::Engine::Get().FindObjectOfType<Orvanta::Kestrion::UIManager>();
    std::vector<Orvanta::FrameworkUI::UIButtonTransition*> feedback;
    ui->MainMenuCanvas()->sceneObject().GetComponentsInChildren(feedback);
    engine::PointerEventData pointer;
    long frame = 0;
    AllocationCounter::Start();
    for (auto _ : state) {
        // Every button of the menu is pressed for four frames and released for four.
        if (frame % 4 == 0)
            for (Orvanta::FrameworkUI::UIButtonTransition* button : feedback)
                frame % 8 == 0 ? button->OnPointerDown(pointer) : button->OnPointerUp(pointer);
        ++frame;
        world.Step();
    }
    AllocationCounter::Stop();
    ReportAllocations(state);
    state.counters["buttons"] = double(feedback.size());
    // Must run before the function returns, as data then removes the directory that the default
    // store uses.
    engine::PreferenceStore::CloseDefault();
    engine::Resources::UnloadAll();
}
BENCHMARK(BM_MainMenuFrame);

// The using line makes CurveMovement public, so the benchmark can start the routine directly.
class Flyer : public Orvanta::FrameworkUI::UIBaseParticles {
public:
    using UIBaseParticles::CurveMovement;
};

void BM_CoinFlightFrame(benchmark::State& state) {
    engine::testing::World world;
    engine::SceneObject* object = world.CreateObject("Coins", nullptr, true);
    // Kept inactive until the emitter is set up, so activation already sees playOnAwake off.
    object->SetActive(false);
    auto& emitter = object->AddComponent<engine::ParticleSystem>();
    emitter.playOnAwake = false;
    emitter.rateOverTime = 0;
    emitter.startSpeed = 0;
    // Such a lifetime outlasts the run, and with a zero rate nothing new is emitted: the 30
    // particles from Emit, which also fill maxParticles, stay for the whole measurement.
    emitter.startLifetime = 1e9f;
    emitter.maxParticles = 30;
    object->SetActive(true);
    emitter.Emit(30);
    auto& flyer = world.CreateObject("Flyer", nullptr, true)->AddComponent<Flyer>();
    const std::vector<engine::Vector3> ends(30, engine::Vector3{400, 800, 0});
    const std::vector<engine::Color32> colors(30, engine::Color32{255, 210, 30, 160});
    world.Step();
    flyer.StartRoutine(flyer.CurveMovement(emitter, 30, {-160, 260, 0}, ends, colors, 1e9f, {}));
    // The routine takes its first step before counting begins, so what it allocates at its start
    // is left out.
    world.Step();
    AllocationCounter::Start();
    for (auto _ : state)
        world.Step();
    AllocationCounter::Stop();
    ReportAllocations(state);
    state.counters["particles"] = double(emitter.particleCount());
}
BENCHMARK(BM_CoinFlightFrame);

} // namespace
