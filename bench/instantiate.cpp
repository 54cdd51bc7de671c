// Cloning a 50-object template: Instantiate (clone, remap, adopt with hooks), the pool's reuse of a
// despawned copy, and reading the same template from its JSON form. Each also reports the heap
// allocations per iteration (the pool's steady state must show none).
#include "engine/data/Instantiate.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DemoSpinner.h"
#include "engine/data/ObjectPool.h"
#include "engine/data/ObjectTreeReader.h"
#include "engine/data/ObjectTreeWriter.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Stops counting and reports the allocations counted per iteration.
void ReportAllocations(benchmark::State& state) {
    testing::AllocationCounter::Stop();
    state.counters["allocs/iter"] =
        benchmark::Counter(double(testing::AllocationCounter::Count()) / double(state.iterations()));
}

// A detached tree: a root with 7 branches of 7 objects each, every object spinning.
std::unique_ptr<SceneObject> MakeTemplate() {
    RegisterEngineTypes(TypeRegistry::Get());
    auto root = SceneObject::CreateDetached("Squad");
    root->AddComponent<DemoSpinner>();
    for (int b = 0; b < 7; ++b) {
        SceneObject* branch = SceneObject::Create("Branch" + std::to_string(b), root.get());
        branch->transform().SetLocalPosition({float(b), 0, 0});
        branch->AddComponent<DemoSpinner>();
        SceneObject* parent = branch;
        for (int i = 0; i < 6; ++i) {
            parent = SceneObject::Create("Part" + std::to_string(i), parent);
            parent->AddComponent<DemoSpinner>().degreesPerSecond = {0, 0, float(i)};
        }
    }
    return root;
}

void BM_Instantiate50(benchmark::State& state) {
    engine::testing::World world;
    auto original = MakeTemplate();
    testing::AllocationCounter::Start();
    for (auto _ : state) {
        SceneObject* clone = Instantiate(original.get(), Vector3(1, 2, 3), Quaternion::identity());
        benchmark::DoNotOptimize(clone);
        DestroyImmediate(clone);
    }
    state.SetItemsProcessed(state.iterations() * 50);
    ReportAllocations(state);
}
BENCHMARK(BM_Instantiate50);

void BM_PoolSpawnDespawn50(benchmark::State& state) {
    engine::testing::World world;
    auto original = MakeTemplate();
    ObjectPool::Despawn(ObjectPool::Spawn(original.get(), Vector3(), Quaternion::identity()));
    testing::AllocationCounter::Start();
    for (auto _ : state) {
        SceneObject* copy = ObjectPool::Spawn(original.get(), Vector3(1, 2, 3), Quaternion::identity());
        benchmark::DoNotOptimize(copy);
        ObjectPool::Despawn(copy);
    }
    state.SetItemsProcessed(state.iterations() * 50);
    ReportAllocations(state);
}
BENCHMARK(BM_PoolSpawnDespawn50);

void BM_ReadTemplate50(benchmark::State& state) {
    engine::testing::World world;
    auto original = MakeTemplate();
    DataErrors errors;
    DataContext out("Prefabs/Squad.json", errors);
    nlohmann::ordered_json document = ObjectTreeWriter::Write({original.get()}, out);
    testing::AllocationCounter::Start();
    for (auto _ : state) {
        DataContext in("Prefabs/Squad.json", errors);
        auto roots = ObjectTreeReader::Read(document, in);
        benchmark::DoNotOptimize(roots.data());
    }
    state.SetItemsProcessed(state.iterations() * 50);
    ReportAllocations(state);
}
BENCHMARK(BM_ReadTemplate50);

} // namespace
