#include "app/ContentCheck.h"
#include "app/GameSession.h"
#include "app/GameTypes.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/WindowDriver.h"

#include "Kestrion/App.h"
#include "Kestrion/DoubleLevel.h"
#include "Kestrion/GameLanguage.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/SdlPreferredLanguage.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

using Orvanta::Kestrion::App;

std::string AssetRoot(const app::Options& options) {
    if (!options.assets.empty()) return options.assets;
    if (std::filesystem::is_directory(KESTRION_DEFAULT_ASSETS)) return KESTRION_DEFAULT_ASSETS;
    return engine::Resources::root();
}

// When stdout carries the event report, every log line goes to stderr.
void LogToStderr() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        std::fprintf(stderr, "%s: %.*s\n", engine::ToString(level), static_cast<int>(text.size()),
                     text.data());
    });
}

// Every run also keeps its log lines in a size-capped file, for a report after the fact.
void OpenLogFile() {
    const std::string directory = engine::DefaultStateDirectory();
    std::string error;
    if (directory.empty() || !engine::CreateDirectories(directory, error) ||
        !engine::Log::OpenFile(directory + "/kestrion.log"))
        engine::Log::Warning("no log file: " + (error.empty() ? "cannot write in " + directory : error));
}

// Options that only make sense together; a message on stderr and false when they do not fit.
bool CheckCombination(const app::Options& options) {
    if (!options.screenshot.empty() && options.headless) {
        std::fprintf(stderr,
                     "kestrion: --screenshot needs the window; it cannot be combined with --headless\n");
        return false;
    }
    if (!options.screenshot.empty() && !options.frames && !options.seconds) {
        std::fprintf(stderr,
                     "kestrion: --screenshot needs --frames N or --seconds S to say when to take it\n");
        return false;
    }
    return true;
}

// The catalogue and the level checker's checks, before any level starts: a level that could never
// end (a path of fewer than two points, a scene without its screens) is refused instead of played.
bool CheckPlayable() {
    if (!App::IsCatalogueValid()) {
        std::fprintf(stderr, "kestrion: the level catalogue cannot be used (see the errors above)\n");
        return false;
    }
    engine::DataErrors problems;
    if (app::ContentCheck::CheckAll(problems)) return true;
    for (const engine::DataError& problem : problems)
        std::fprintf(stderr, "kestrion: %s\n", problem.ToString().c_str());
    std::fprintf(stderr, "kestrion: the content cannot be played (%zu problem%s above)\n", problems.size(),
                 problems.size() == 1 ? "" : "s");
    return false;
}

} // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const app::Options& options = parsed.options;
    if (!CheckCombination(options)) return 2;
    if (options.events || options.demo) LogToStderr();
    OpenLogFile();

    engine::Random::Seed(options.seed);
    Orvanta::Kestrion::DoubleLevel::SetCompletionKeyEnabled(options.dev);
    app::GameTypes::Register();
    engine::Resources::SetRoot(AssetRoot(options));
    engine::PhysicsSettings::ApplyProject();
    // The demo plays the first levels from a fresh save of its own and leaves the player's alone.
    std::optional<engine::TemporaryDirectory> demoData;
    if (options.demo && options.dataDir.empty()) demoData.emplace("kestrion-demo");
    std::string dataDir = !options.dataDir.empty() ? options.dataDir
                          : demoData               ? demoData->path()
                                                   : engine::DefaultDataDirectory();
    if (dataDir.empty()) {
        std::fprintf(stderr, "kestrion: cannot make a temporary directory for the demo's save\n");
        return 2;
    }
    engine::PreferenceStore::SetDefaultDataDirectory(dataDir);
    if (!options.headless) engine::DeviceLanguage::SetSource(engine::SdlPreferredLanguage);
    Orvanta::Kestrion::GameLanguage::Restore(engine::DeviceLanguage::Get());

    // Without --scene the game starts where the player is: the scene of the current level's type. An
    // explicit game scene plays the current level too, so it is checked and saved the same way.
    const bool playsLevel = options.scene.empty() || app::ContentCheck::PlaysALevel(options.scene);
    if (playsLevel && !CheckPlayable()) return 2;
    if (options.level) App::SetCurrentLevelIndex(*options.level);
    // A game scene plays the current level in its own world only: another's level would put its
    // craft and props on the wrong ground.
    if (playsLevel && !options.scene.empty() && options.scene != App::GetSceneName()) {
        std::fprintf(stderr,
                     "kestrion: level %d plays in the scene '%s', not '%s': leave out --scene or give "
                     "it --scene %s\n",
                     App::CurrentLevelIndex(), App::GetSceneName().c_str(), options.scene.c_str(),
                     App::GetSceneName().c_str());
        return 2;
    }
    const std::string scene = options.scene.empty() ? App::GetSceneName() : options.scene;

    int code = 0;
    {
        app::GameSession session(options);
        if (!engine::SceneManager::LoadSceneNow(scene)) {
            std::fprintf(stderr, "kestrion: cannot load scene '%s' (see the errors above)\n", scene.c_str());
            return 2;
        }
        code = options.headless ? app::HeadlessDriver(options, session).Run()
                                : app::WindowDriver(options, session).Run();
    }
    if (playsLevel) App::SaveData();
    engine::PreferenceStore::CloseDefault();
    engine::Log::CloseFile();
    return code;
}
