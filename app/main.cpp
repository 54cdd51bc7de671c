#include "app/HeadlessDriver.h"
#include "app/Options.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/RegisterEngineTypes.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string AssetRoot(const app::Options& options) {
    if (!options.assets.empty()) return options.assets;
    if (std::filesystem::is_directory(KESTRION_DEFAULT_ASSETS)) return KESTRION_DEFAULT_ASSETS;
    return engine::Resources::root();
}

} // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const app::Options& options = parsed.options;

    engine::Random::Seed(options.seed);
    engine::RegisterEngineTypes(engine::TypeRegistry::Get());
    engine::Resources::SetRoot(AssetRoot(options));
    std::string dataDir = options.dataDir.empty() ? engine::DefaultDataDirectory() : options.dataDir;
    engine::PreferenceStore::SetDefaultDataDirectory(dataDir);

    std::string scene = options.scene.empty() ? "Demo" : options.scene;
    if (!engine::SceneManager::LoadSceneNow(scene)) {
        std::fprintf(stderr, "kestrion: cannot load scene '%s' (see the errors above)\n", scene.c_str());
        return 2;
    }
    int code = app::HeadlessDriver(options).Run();
    engine::PreferenceStore::CloseDefault();
    return code;
}
