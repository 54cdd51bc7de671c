// One combat frame: a craft firing its machine gun, 30 awake enemies shooting at it from random
// weapons, and about 300 bullets in flight with their hits, effects, sounds and aim rays, the silent
// sink mixing nothing audible but moving every voice on. Reports the heap allocations per frame once
// the pools are warm (bullets and effects are pooled, so none are due) and the sounds started.
#include "PrivateTempDir.h"
#include "Kestrion/App.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/RegisterTypes.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ObjectPool.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orvanta::Kestrion;
using engine::Quaternion;
using engine::Vector3;

constexpr int kEnemies = 30;
constexpr double kDt = 1.0 / 60;

void Author(engine::Component& component, const char* json) {
    engine::DataErrors errors;
    engine::DataContext context("bench", errors);
    engine::FieldCodec::ReadFields(engine::TypeDescription::Of(component), engine::FieldBase(component),
                                   engine::FieldCodec::Json::parse(json), context, typeid(component));
}

class Level : public engine::Component, public EnemyManager::LevelLink {
public:
    PlayerManager* CurrentCraft() const override { return craft.Get(); }
    engine::Ref<PlayerManager> craft;
};

int BulletsInFlight() {
    int n = 0;
    for (const auto& root : engine::Engine::Get().ActiveScene().rootObjects())
        n += root->GetComponent<Bullet>() != nullptr && engine::ObjectPool::IsSpawned(root.get());
    return n;
}

void BM_CombatFrame(benchmark::State& state) {
    engine::testing::World world;
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    engine::RegisterEngineTypes(registry);
    Orvanta::RegisterTypes(registry);
    RegisterTypes(registry);
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR "/../tests/data/kestrion/combat");
    const std::string dataDir = PrivateTempDir("kestrion-bench-combat").string();
    engine::PreferenceStore::SetDefaultDataDirectory(dataDir);
    App::ResetForTests();

    // Bullets live 12 s, enemies shoot about once a second and cannot die: ~300 bullets in flight.
    Author(*engine::Resources::Load<Bullet>("Prefabs/Bullet"), R"({"lifetime": 12})");
    auto* enemyTemplate = engine::Resources::Load<EnemyManager>("Prefabs/Enemy");
    Author(*enemyTemplate, R"({"maxHealth": 1e12, "machineGunCooldownRange": [0.9, 1.1]})");

    auto* craft = engine::Instantiate(engine::Resources::Load<PlayerManager>("Prefabs/Craft"), Vector3(),
                                      Quaternion::identity());
    craft->Initialize();
    craft->Activate();
    auto& level = world.CreateObject("Level")->AddComponent<Level>();
    level.craft = craft;
    level.StartRoutine(craft->Co_Shot());
    craft->UpdateWeaponRotation(0, 0);
    for (int i = 0; i < kEnemies; ++i) {
        const Vector3 at(-45 + 3.0f * static_cast<float>(i), 0, 60);
        auto* enemy = engine::Instantiate(enemyTemplate, at, Quaternion::Euler(0, 180, 0));
        enemy->Initialize(level);
        enemy->Activate();
    }
    // Warm the pools past the peaks of bullets and hit effects alive at once, then let the flights settle.
    std::vector<engine::SceneObject*> warm;
    for (auto [path, count] : {std::pair{"Prefabs/HitFx", 64}, std::pair{"Prefabs/Bullet", 450}})
        for (int i = 0; i < count; ++i)
            warm.push_back(engine::ObjectPool::Spawn(engine::Resources::Load<engine::SceneObject>(path),
                                                     Vector3(0, -100, 0), Quaternion::identity()));
    for (engine::SceneObject* copy : warm)
        engine::ObjectPool::Despawn(copy);
    world.StepSeconds(14, kDt);

    engine::AudioMixer& mixer = engine::Audio::Mixer();
    mixer.ClearHistory();
    long sounds = 0;
    engine::testing::AllocationCounter::Start();
    for (auto _ : state) {
        world.Step(1, kDt);
        sounds += static_cast<long>(mixer.HistoryCount());
        mixer.ClearHistory();
    }
    engine::testing::AllocationCounter::Stop();
    state.counters["sounds/frame"] = benchmark::Counter(double(sounds) / double(state.iterations()));
    const long used = engine::testing::AllocationCounter::Count();
    state.counters["allocs/frame"] = benchmark::Counter(double(used) / double(state.iterations()));
    state.counters["bullets"] = BulletsInFlight();
    App::ResetForTests();
    engine::PreferenceStore::CloseDefault();
    engine::Resources::UnloadAll();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

} // namespace
