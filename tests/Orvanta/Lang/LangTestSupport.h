#pragma once
#include "Orvanta/Lang/Localizer.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace Orvanta::Lang::testing {

// A clean engine with the language fixtures as the asset root (English, Russian and German files, a
// German sprite "flag", a Turkish file with a duplicate key, a malformed Italian one, no Spanish one),
// an empty preference store of its own, and a Localizer not yet touched.
class LangTest : public ::testing::Test {
protected:
    LangTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        Orvanta::RegisterTypes(registry);
        engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/lang");
        engine::PreferenceStore::SetDefaultDataDirectory(dataDir.path());
        Localizer::ResetForTests();
    }
    ~LangTest() override {
        Localizer::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    static std::string StoredLanguage() {
        return engine::PreferenceStore::Default().GetString(Localizer::keyPref, "(none)");
    }

    engine::testing::World world;
    engine::TemporaryDirectory dataDir;
};

} // namespace Orvanta::Lang::testing
