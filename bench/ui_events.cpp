// The UI's per-frame cost: a frame that drags a finger over a full-screen input surface beneath 200
// images in 10 panels (raycast, drag delivery to a bound callback list, canvas layout), next to the
// same frame without input, and one raycast on its own. Each reports heap allocations per iteration
// (a running UI must show none).
#include "engine/RegisterEngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerEventBinding.h"
#include <benchmark/benchmark.h>

using namespace engine;

namespace {

long drags = 0;
void CountDrag(const PointerEventData&) {
    ++drags;
}

LayoutRect& Rect(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 position, Vector2 size) {
    auto& rect = static_cast<LayoutRect&>(SceneObject::Create(name, &parent, true)->transform());
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The surface covers the screen; the panels fill the top half, so the finger (bottom half) reaches
// the surface after testing every image.
void BuildUi() {
    RegisterEngineTypes(TypeRegistry::Get());
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    SceneObject& surface = Rect(*canvas, "Surface", {0, 0}, {1, 1}, {0, 0}, {0, 0}).sceneObject();
    surface.AddComponent<Image>();
    surface.AddComponent<PointerEventBinding>().onDrag.AddListener(&CountDrag);
    for (int p = 0; p < 10; ++p) {
        SceneObject& panel =
            Rect(*canvas, "Panel", {0.5f, 1}, {0.5f, 1}, {0, -50.0f - 80 * p}, {1000, 70}).sceneObject();
        for (int i = 0; i < 20; ++i)
            Rect(panel, "Icon", {0, 0.5f}, {0, 0.5f}, {25.0f + 50 * i, 0}, {40, 40})
                .sceneObject()
                .AddComponent<Image>();
    }
}

void BM_DragFrame(benchmark::State& state) {
    testing::World world;
    BuildUi();
    Input::InjectPointer(0, {500, 400}, PointerAction::Down);
    Input::InjectPointer(0, {500, 450}, PointerAction::Move);
    world.Step(2);
    float y = 400;
    testing::AllocationCounter::Start();
    for (auto _ : state) {
        y = y == 400 ? 420 : 400;
        Input::InjectPointer(0, {500, y}, PointerAction::Move);
        world.Step();
    }
    testing::AllocationCounter::Stop();
    state.counters["allocs/iter"] =
        benchmark::Counter(double(testing::AllocationCounter::Count()) / double(state.iterations()));
    state.counters["drags"] = double(drags);
}
BENCHMARK(BM_DragFrame);

void BM_IdleFrame(benchmark::State& state) {
    testing::World world;
    BuildUi();
    world.Step(2);
    testing::AllocationCounter::Start();
    for (auto _ : state)
        world.Step();
    testing::AllocationCounter::Stop();
    state.counters["allocs/iter"] =
        benchmark::Counter(double(testing::AllocationCounter::Count()) / double(state.iterations()));
}
BENCHMARK(BM_IdleFrame);

void BM_RaycastTopmost(benchmark::State& state) {
    testing::World world;
    BuildUi();
    world.Step();
    EventSystem& events = EventSystem::Get();
    testing::AllocationCounter::Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(events.RaycastTopmost({500, 400}));
    testing::AllocationCounter::Stop();
    state.counters["allocs/iter"] =
        benchmark::Counter(double(testing::AllocationCounter::Count()) / double(state.iterations()));
}
BENCHMARK(BM_RaycastTopmost);

} // namespace
