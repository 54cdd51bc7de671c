// Frames of a running level: the craft flying a path of 400 waypoints (a waypoint event every 1.2
// seconds, each running the scenario's deadline, speed and waking rules), two awake enemies and the
// once-per-second outcome poll. Reports the heap allocations per frame, which should be none.
#include "PrivateTempDir.h"
#include "Kestrion/App.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/RegisterTypes.h"
#include "Orvanta/RegisterTypes.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Orvanta::Kestrion;

constexpr double kDt = 1.0 / 60;
constexpr int kWaypoints = 400;
constexpr int kFrames = 6000; // 100 s of play: the craft is still on its path at the end

// The enemy type of the level fixtures.
class KillableEnemy : public EnemyManager {};

int waypointsReached = 0;
void CountWaypoint(engine::Object*, const Orvanta::Waypoint::CameToPointEventArgs&) {
    ++waypointsReached;
}

void BM_RunningLevelFrame(benchmark::State& state) {
    engine::testing::World world;
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    engine::RegisterEngineTypes(registry);
    Orvanta::RegisterTypes(registry);
    RegisterTypes(registry);
    registry.Register<KillableEnemy>("KillableEnemy");
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR "/../tests/data/kestrion/levels");
    const std::string dataDir = PrivateTempDir("kestrion-bench-levels").string();
    engine::PreferenceStore::SetDefaultDataDirectory(dataDir);
    App::ResetForTests();

    // A long straight path, a waypoint every 12 units (1.2 s); set before the craft's agent samples it.
    auto* path = engine::Resources::Load<Orvanta::Waypoint::WaypointData>("Paths/Straight");
    std::vector<Orvanta::Waypoint::Point> points;
    for (int i = 0; i < kWaypoints; ++i) {
        points.emplace_back(engine::Vector3(0, 0, 12.0f * static_cast<float>(i)));
        points.back().id = i;
    }
    path->SetPoints(std::move(points));

    auto* level = engine::Instantiate(engine::Resources::Load<Level>("Prefabs/Levels/Duo"), engine::Vector3(),
                                      engine::Quaternion::identity());
    level->Initialize();
    level->PlayerManager()->Agent()->OnWaypointComplete.Add(&CountWaypoint);
    level->StartGame();
    world.StepSeconds(2, kDt);

    waypointsReached = 0;
    engine::testing::AllocationCounter::Start();
    for (auto _ : state)
        world.Step(1, kDt);
    engine::testing::AllocationCounter::Stop();
    const long used = engine::testing::AllocationCounter::Count();
    state.counters["allocs/frame"] = benchmark::Counter(double(used) / double(state.iterations()));
    state.counters["waypoints"] = waypointsReached;
    state.counters["playing"] = !level->IsCompleted();
    App::ResetForTests();
    engine::PreferenceStore::CloseDefault();
    engine::Resources::UnloadAll();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_RunningLevelFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace
