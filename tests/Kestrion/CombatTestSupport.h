#pragma once
#include "Kestrion/App.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/RegisterTypes.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace Orvanta::Kestrion::combat_test {

// Sets authored fields of a live component from JSON text, as a data file would.
inline void Author(engine::Component& component, const char* json) {
    engine::DataErrors errors;
    engine::DataContext context("test", errors);
    engine::FieldCodec::ReadFields(engine::TypeDescription::Of(component), engine::FieldBase(component),
                                   engine::FieldCodec::Json::parse(json), context, typeid(component));
    for (const auto& error : errors)
        ADD_FAILURE() << error.ToString();
}

// A level stand-in: hands its enemies whatever craft the test sets.
class TestLevel : public engine::Component, public EnemyManager::LevelLink {
public:
    PlayerManager* CurrentCraft() const override { return craft.Get(); }
    engine::Ref<PlayerManager> craft;
};

// A clean engine with the combat templates as the asset root and an App over an empty store of
// its own (no upgrades bought).
class CombatTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    CombatTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        Orvanta::RegisterTypes(registry);
        Orvanta::Kestrion::RegisterTypes(registry);
        engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/kestrion/combat");
        engine::PreferenceStore::SetDefaultDataDirectory(dataDir.path());
        App::ResetForTests();
        EnemyManager::OnDie.Clear();
    }
    ~CombatTest() override {
        EnemyManager::OnDie.Clear();
        App::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    // A clone of the template at `path` in the active scene.
    engine::SceneObject* Spawn(const char* path, engine::Vector3 position = {},
                               engine::Quaternion rotation = engine::Quaternion::identity()) {
        engine::SceneObject* original = engine::Resources::Load<engine::SceneObject>(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine::Instantiate(original, position, rotation) : nullptr;
    }
    template <class T>
    T* SpawnWith(const char* path, engine::Vector3 position = {},
                 engine::Quaternion rotation = engine::Quaternion::identity()) {
        engine::SceneObject* object = Spawn(path, position, rotation);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // A plain object standing at `position`, for shots to aim at.
    engine::Transform& Target(engine::Vector3 position) {
        engine::SceneObject* object = world.CreateObject("Target");
        object->transform().SetPosition(position);
        return object->transform();
    }
    TestLevel& Level(PlayerManager* craft) {
        auto& level = world.CreateObject("Level")->AddComponent<TestLevel>();
        level.craft = craft;
        return level;
    }

    void Step(int frames = 1) { world.Step(frames, kDt); }

    engine::TemporaryDirectory dataDir{"kestrion-combat"};
    engine::testing::World world;
};

} // namespace Orvanta::Kestrion::combat_test
