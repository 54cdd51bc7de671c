#pragma once
#include "Kestrion/App.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/RegisterTypes.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Orvanta::Kestrion::testing {

using engine::TemporaryDirectory;

inline std::string StateData(const std::string& sub = {}) {
    return std::string(KESTRION_TEST_DATA_DIR "/kestrion/state") + (sub.empty() ? "" : "/" + sub);
}

// A clean engine, the state fixtures as the asset root, an empty preference store of its own and an
// App that initialises afresh on first use.
class StateTest : public ::testing::Test {
protected:
    StateTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        Orvanta::RegisterTypes(registry);
        Orvanta::Kestrion::RegisterTypes(registry);
        engine::Resources::SetRoot(StateData());
        engine::PreferenceStore::SetDefaultDataDirectory(dataDir.path());
        App::ResetForTests();
    }
    ~StateTest() override {
        App::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }

    // A craft with a machine gun (cooldown 0.2 s) and a rocket gun, both firing Prefabs/StateBullet,
    // and a PlayerInputHandler, initialised at the origin facing +Z.
    PlayerManager* SpawnCraft() {
        engine::SceneObject* craft = engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Craft"));
        if (!craft) return nullptr;
        PlayerManager* manager = craft->GetComponent<PlayerManager>();
        manager->Initialize();
        return manager;
    }

    engine::testing::World world;
    TemporaryDirectory dataDir;
};

} // namespace Orvanta::Kestrion::testing
