// One drawn frame of a busy scene on an offscreen GL window (Mesa's software rasteriser without a GPU):
// 300 flat-lit meshes in composed models, 6 particle systems, 12 trails, a canvas of 24 images and
// 12 labels; and the shipped "Airplanes" scene at its main menu. Timed with glFinish, so the GPU's
// (here the CPU's) work is counted.
#include "Kestrion/RegisterTypes.h"
#include "OffscreenRenderer.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Camera.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RichLabel.h"
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

using namespace engine;

// Times frames drawn offscreen, for a generated scene and a loaded one. Each benchmark gives
// RunFrames a builder that fills the world and returns whether that worked; BuildScene fills the
// generated one. RunFrames registers the engine types, sets the asset root and attaches the
// renderer before it calls the builder, then steps the world and times only drawing.
void BuildScene(engine::testing::World& world) {
    SceneObject* camera = world.CreateObject("Camera");
    camera->transform().SetPosition({0, 6, -30});
    camera->transform().SetEulerAngles({10, 0, 0});
    camera->AddComponent<Camera>();
    world.CreateObject("Settings")->AddComponent<RenderSettings>();
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    for (int m = 0; m < 60; ++m) {
        SceneObject* model = world.CreateObject("Model");
        // Sixty models in 10 columns and 6 rows, centred on X: model 0 stands at (−27, 0, 0) and
        // model 59 at (27, 0, 60).
        model->transform().SetPosition(
            {static_cast<float>(m % 10 * 6 - 27), 0, static_cast<float>(m / 10 * 12)});
        for (int part = 0; part < 5; ++part) {
            SceneObject* piece = world.CreateObject("Part", model);
            piece->transform().SetLocalPosition({0, static_cast<float>(part), 0});
            auto& r = piece->AddComponent<MeshRenderer>();
            // Cycles through the first four mesh kinds, so the fifth part repeats the first. Five
            // parts on 60 models make the 300 meshes.
            r.SetMesh(static_cast<PrimitiveMesh>(part % 4));
            // The hue runs from 0 to 59/60 and stops short of 1, which would be the same colour as
            // 0.
            r.SetColor(Color::HSVToRGB(static_cast<float>(m) / 60, 0.7f, 0.9f));
        }
    }
    for (int p = 0; p < 6; ++p) {
        SceneObject* fx = world.CreateObject("Fx");
        fx->transform().SetPosition({static_cast<float>(p * 8 - 20), 3, 10});
        fx->AddComponent<ParticleSystem>().rateOverTime = 60;
    }
    for (int t = 0; t < 12; ++t)
        world.CreateObject("Trail")->AddComponent<TrailRenderer>().minVertexDistance = 0;
    SceneObject* canvas = world.CreateObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 24; ++i) {
        SceneObject* image = world.CreateObject("Image", canvas, true);
        // The cast is unchecked and relies on the object having a LayoutRect as its transform; the
        // objects cast here are all created with true as the last argument. The images form 6
        // columns and 4 rows, from (−200, −300) to (200, −60).
        static_cast<LayoutRect&>(image->transform())
            .SetAnchoredPosition(
                {static_cast<float>(i % 6 * 80 - 200), static_cast<float>(i / 6 * 80 - 300)});
        image->AddComponent<Image>();
    }
    for (int i = 0; i < 12; ++i) {
        SceneObject* label = world.CreateObject("Label", canvas, true);
        auto& rect = static_cast<LayoutRect&>(label->transform());
        rect.SetSizeDelta({400, 60});
        rect.SetAnchoredPosition({0, static_cast<float>(i * 60 - 300)});
        label->AddComponent<RichLabel>().SetText("<b>Level</b> 3  <color=#FFCC00>1234</color> coins");
    }
}

// Opens the window and renderer, lets `build` make the scene, runs 30 frames, then times drawing.
template <class Build> void RunFrames(benchmark::State& state, Build build) {
    engine::testing::World world;
    RegisterEngineTypes(TypeRegistry::Get());
    Resources::SetRoot(KESTRION_ASSETS_DIR);
    // Declared after the world, so the window and renderer are destroyed while the world still
    // exists.
    bench::OffscreenRenderer gl(state);
    if (!gl.renderer) return;
    engine::Renderer* renderer = gl.renderer.get();
    // The engine gets a plain pointer while gl owns the renderer, so both ways out below this line
    // call RemoveSystem before gl is destroyed.
    Engine::Get().AddSystem(renderer);
    if (!build(world)) {
        Engine::Get().RemoveSystem(renderer);
        state.SkipWithError("the scene does not load");
        return;
    }
    // Runs the scene before timing, so particles have time to appear. The timed loop does not step
    // the world, so it draws the same moment again and again.
    world.Step(30);
    for (auto _ : state) {
        renderer->Render();
        glFinish();
    }
    Engine::Get().RemoveSystem(renderer);
    // These figures describe the last frame drawn, which stands for the others because the scene
    // did not advance. gl still owns the renderer here, so it can be read after its removal from
    // the engine.
    state.counters["meshes"] = renderer->lastFrame().meshes;
    state.counters["particles"] = renderer->lastFrame().particles;
    state.counters["drawCalls"] = renderer->lastFrame().drawCalls;
    state.counters["graphics"] = renderer->lastFrame().graphics;
}

void BM_RenderBusyScene(benchmark::State& state) {
    RunFrames(state, [](engine::testing::World& world) {
        BuildScene(world);
        return true;
    });
}
// Frames can be slow on a software rasteriser, so at least three seconds of them are gathered.
BENCHMARK(BM_RenderBusyScene)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_RenderAirplanesMenu(benchmark::State& state) {
    RunFrames(state, [](engine::testing::World&) {
        // The game's types are registered before the load, so the scene can find them by then;
        // RunFrames has already registered the engine's own. A load that returns false makes
        // RunFrames skip the benchmark with an error.
        Orvanta::RegisterTypes(TypeRegistry::Get());
        Orvanta::Kestrion::RegisterTypes(TypeRegistry::Get());
        return SceneManager::LoadSceneNow("Airplanes");
    });
}
BENCHMARK(BM_RenderAirplanesMenu)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
