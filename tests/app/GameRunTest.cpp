#include "tests/app/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::TemporaryDirectory;
using kestrion_test::GameRun;
using kestrion_test::RunGame;

// Whole runs step 1/30 s frames: the game's rules are the same, the runs twice as quick.
const std::vector<std::string> kHeadless{"--headless", "--dt", "0.0333333333", "--seed", "7"};
// Game seconds that cover any one level with its menus, and a level's first deadline.
constexpr double kLevelSeconds = 110;
constexpr double kIdleSeconds = 45;
// The campaign's levels take about 63 s each with their menus (948 s for fifteen).
constexpr double kCampaignSecondsPerLevel = 72;

struct Event {
    std::string kind;
    int level = -1;
    double time = 0;
    nlohmann::json raw;
};

std::vector<std::string> With(std::vector<std::string> args, const std::string& dataDir) {
    std::vector<std::string> all = kHeadless;
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--data-dir");
    all.push_back(dataDir);
    return all;
}

// Every line of stdout must be one event object; anything else fails the test.
std::vector<Event> Events(const GameRun& run) {
    std::vector<Event> events;
    for (const std::string& line : run.OutLines()) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j.contains("level") ||
            !j.contains("time")) {
            ADD_FAILURE() << "not an event line on stdout: " << line;
            continue;
        }
        events.push_back({j["event"].get<std::string>(), j["level"].get<int>(), j["time"].get<double>(), j});
    }
    return events;
}

std::vector<std::string> Outcomes(const std::vector<Event>& events) {
    std::vector<std::string> outcomes;
    for (const Event& e : events)
        if (e.kind == "level_completed" || e.kind == "level_failed")
            outcomes.push_back(e.kind + " " + std::to_string(e.level));
    return outcomes;
}

// The coin total carried by kills and purchases adds up, rewards are the game's four amounts and
// time never goes back.
void ExpectConsistentLedger(const std::vector<Event>& events) {
    int coins = 0;
    double time = 0;
    const std::set<int> rewards{5, 10, 15, 20};
    for (const Event& e : events) {
        EXPECT_GE(e.time, time) << e.raw.dump();
        time = e.time;
        if (e.kind == "kill") {
            EXPECT_TRUE(rewards.count(e.raw["reward"].get<int>())) << e.raw.dump();
            coins += e.raw["reward"].get<int>();
            EXPECT_EQ(e.raw["coins"].get<int>(), coins) << e.raw.dump();
        } else if (e.kind == "purchase") {
            coins -= e.raw["price"].get<int>();
            EXPECT_EQ(e.raw["coins"].get<int>(), coins) << e.raw.dump();
            EXPECT_GE(coins, 0);
        }
    }
}

// The catalogue as shipped: each level's index and whether it is a double level (which has no
// failure: an idle player never wins it, but never loses it either).
struct CatalogueLevel {
    int index;
    std::string name;
    bool isDouble;
};

void PrintTo(const CatalogueLevel& level, std::ostream* out) {
    *out << level.name;
}

std::vector<CatalogueLevel> Catalogue() {
    const std::filesystem::path assets = KESTRION_ASSETS_DIR;
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    };
    std::vector<CatalogueLevel> levels;
    const nlohmann::json catalogue = read(assets / "LevelsDatabase.json");
    for (const auto& entry : catalogue["fields"]["levels"]) {
        const std::string name = entry["PrefabName"].get<std::string>();
        const nlohmann::json level = read(assets / ("Prefabs/Levels/" + name + ".json"));
        const bool isDouble = level["objects"][0]["components"][0]["type"] == "DoubleLevel";
        levels.push_back({static_cast<int>(levels.size()), name, isDouble});
    }
    return levels;
}

std::vector<Event> PlayLevel(const CatalogueLevel& level, const char* mode, double seconds) {
    TemporaryDirectory data;
    GameRun run = RunGame(With({"--autoplay", mode, "--events", "--level", std::to_string(level.index),
                                "--seconds", std::to_string(seconds)},
                               data.path()),
                          data.path());
    EXPECT_EQ(run.exitCode, 0) << level.name << ": " << run.err;
    EXPECT_EQ(run.err.find("error:"), std::string::npos) << level.name << ": " << run.err;
    return Events(run);
}

// Every level of the catalogue, each from a fresh save and as a test of its own (so that ctest runs
// them side by side): the bot wins it, and a player who only presses PLAY loses it (or, in a double
// level, never wins it) without a kill.
class CatalogueLevelRun : public ::testing::TestWithParam<CatalogueLevel> {};

TEST_P(CatalogueLevelRun, TheBotWinsItAndAnIdlePlayerDoesNot) {
    const CatalogueLevel& level = GetParam();
    const std::string index = std::to_string(level.index);
    std::vector<std::string> played = Outcomes(PlayLevel(level, "play", kLevelSeconds));
    ASSERT_FALSE(played.empty()) << level.name << ": no outcome in " << kLevelSeconds << " s";
    EXPECT_EQ(played[0], "level_completed " + index) << level.name;

    std::vector<Event> idle = PlayLevel(level, "idle", kIdleSeconds);
    std::vector<std::string> outcomes = Outcomes(idle);
    if (level.isDouble) {
        EXPECT_TRUE(outcomes.empty()) << level.name << ": " << outcomes.front();
    } else {
        ASSERT_FALSE(outcomes.empty()) << level.name << ": no outcome in " << kIdleSeconds << " s";
        EXPECT_EQ(outcomes[0], "level_failed " + index) << level.name;
    }
    for (const Event& e : idle)
        EXPECT_NE(e.kind, "kill") << level.name << ": " << e.raw.dump();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLevelRun, ::testing::ValuesIn(Catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueLevel>& info) {
                             return info.param.name;
                         });

// The bot plays the whole campaign in one run from a fresh save: every level in order, a ledger that
// adds up, purchases in the shop, and the same event log under the same seed from one build to the
// next.
TEST(GameRun, TheBotPlaysTheWholeCampaignInOrderWithTheSameLogEveryTime) {
    const std::vector<CatalogueLevel> levels = Catalogue();
    TemporaryDirectory data;
    GameRun run = RunGame(With({"--autoplay", "--events", "--seconds",
                                std::to_string(kCampaignSecondsPerLevel * levels.size())},
                               data.path()),
                          data.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<Event> events = Events(run);
    std::vector<std::string> outcomes = Outcomes(events);
    ASSERT_GE(outcomes.size(), levels.size()) << run.out;
    for (const CatalogueLevel& level : levels)
        EXPECT_EQ(outcomes[level.index], "level_completed " + std::to_string(level.index)) << level.name;
    ExpectConsistentLedger(events);
    int purchases = 0;
    for (const Event& e : events)
        purchases += e.kind == "purchase";
    EXPECT_GE(purchases, 3) << "the bot spends its coins in the shop between levels";
    EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;

    // A change to the game's rules, its content or the bot moves this hash; set the new one only when
    // that change was meant.
    std::uint64_t hash = 0xcbf29ce484222325ULL; // 64-bit FNV-1a
    for (unsigned char c : run.out)
        hash = (hash ^ c) * 0x100000001b3ULL;
    EXPECT_EQ(hash, 0x3ed09ccc774d507aULL) << std::hex << "now 0x" << hash << " for:\n" << run.out;
}

TEST(GameRun, ADemoWithoutADataDirectoryPlaysTheFirstLevelsAndLeavesThePlayersSaveAlone) {
    TemporaryDirectory home;
    std::vector<std::string> args = kHeadless;
    args.push_back("--demo");
    for (int run = 0; run < 2; ++run) {
        GameRun demo = RunGame(args, home.path(), {{"XDG_DATA_HOME", home / "data"}});
        ASSERT_EQ(demo.exitCode, 0) << demo.err;
        ASSERT_FALSE(demo.OutLines().empty()) << run;
        EXPECT_NE(demo.OutLines().front().find("level 1 started"), std::string::npos)
            << run << ": " << demo.out;
        EXPECT_FALSE(std::filesystem::exists(home / "data")) << "the demo wrote to the player's data";
    }
    // Its log lines are kept in the log file.
    std::ifstream log(home / "state/kestrion/kestrion.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Move to next point"), std::string::npos) << text.str();
}

TEST(GameRun, DemoPrintsReadableLinesAndProgressCarriesOver) {
    TemporaryDirectory data;
    GameRun demo = RunGame(With({"--autoplay", "--demo"}, data.path()), data.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    std::vector<std::string> lines = demo.OutLines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_NE(lines.front().find("level 1 started"), std::string::npos) << lines.front();
    EXPECT_NE(demo.out.find("level 3 completed"), std::string::npos) << demo.out;
    EXPECT_EQ(demo.out.find('{'), std::string::npos) << "readable lines only";

    // The next start goes on from the saved progress: the fourth level index.
    GameRun next = RunGame(With({"--autoplay", "--events", "--seconds", "3"}, data.path()), data.path());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    int startedLevel = -1;
    for (const Event& e : Events(next))
        if (e.kind == "level_started" && startedLevel < 0) startedLevel = e.level;
    EXPECT_EQ(startedLevel, 3) << next.out;
}

// A start in a named game scene plays the player's progress like the default start, so what it
// changed is saved at quit and the next start goes on from there.
TEST(GameRun, AnExplicitGameSceneSavesItsProgressAtQuit) {
    TemporaryDirectory data;
    GameRun first =
        RunGame(With({"--scene", "Ships", "--level", "4", "--frames", "5"}, data.path()), data.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    GameRun next = RunGame(With({"--autoplay", "--events", "--seconds", "3"}, data.path()), data.path());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    int startedLevel = -1;
    for (const Event& e : Events(next))
        if (e.kind == "level_started" && startedLevel < 0) startedLevel = e.level;
    EXPECT_EQ(startedLevel, 4) << next.out;
}

TEST(GameRun, OptionsThatCannotWorkTogetherAreRefused) {
    TemporaryDirectory data;
    GameRun shot =
        RunGame({"--headless", "--screenshot", data.path() + "/x.png", "--frames", "2"}, data.path());
    EXPECT_EQ(shot.exitCode, 2);
    EXPECT_NE(shot.err.find("--screenshot needs the window"), std::string::npos) << shot.err;
    GameRun when = RunGame({"--screenshot", data.path() + "/x.png"}, data.path());
    EXPECT_EQ(when.exitCode, 2);
    EXPECT_NE(when.err.find("--frames N or --seconds S"), std::string::npos) << when.err;
    GameRun mode = RunGame({"--headless", "--autoplay", "dance"}, data.path());
    EXPECT_NE(mode.exitCode, 0);
    EXPECT_NE(mode.err.find("dance"), std::string::npos) << mode.err;
}

// The command line's own answers: help and version on stdout with success, a mistake on stderr with
// a failure that names what was wrong, and a short headless run that says what it ran.
TEST(GameRun, TheCommandLineAnswersOnTheRightStreamWithTheRightCode) {
    TemporaryDirectory data;
    struct Case {
        std::vector<std::string> args;
        bool succeeds;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, true, "--autoplay", ""},
        {{"--version"}, true, "kestrion", ""},
        {{"--bogus"}, false, "", "--bogus"},
        {{"--headless", "--frames", "0"}, false, "", "--frames"},
        {{"--headless", "--dt", "2"}, false, "", "--dt: expected a number from 0.0001 to 0.333333, got '2'"},
        {{"--headless", "--dt", "NaN"}, false, "", "--dt: expected a number"},
        {{"--headless", "--seconds", "nan"}, false, "", "--seconds: expected a number from 0.001 to 1e+09"},
        {{"--headless", "--seconds", "inf"}, false, "", "--seconds: expected a number"},
        {{"--headless", "--frames", "1e400"}, false, "", "--frames: expected a number from 1 to 2147483647"},
        {{"--headless", "--seed", "-1"},
         false,
         "",
         "--seed: expected a number from 0 to 18446744073709551615"},
        {{"--headless", "--seed", ""}, false, "", "--seed"},
        {{"--headless", "--seed", "18446744073709551616"}, false, "", "--seed: expected a number"},
        {{"--headless", "--level", "2147483647"},
         false,
         "",
         "--level: expected a number from 0 to 2147483646"},
        {{"--window", "540"}, false, "", "expected WIDTHxHEIGHT"},
        {{"--window", "99x960"}, false, "", "each 100 to 8192"},
        {{"--headless", "--scene", "Nowhere", "--frames", "2"}, false, "", "Nowhere"},
        {{"--headless", "--scene", "Ships", "--level", "0", "--frames", "2", "--data-dir", data.path()},
         false,
         "",
         "level 0 plays in the scene 'Airplanes', not 'Ships': leave out --scene or give it --scene "
         "Airplanes"},
        {{"--headless", "--scene", "Airplanes", "--level", "5", "--frames", "2", "--data-dir", data.path()},
         false,
         "",
         "level 5 plays in the scene 'Helicopters', not 'Airplanes'"},
        {{"--headless", "--window", "960"}, false, "", "--window: expected WIDTHxHEIGHT, each 100 to 8192"},
        {{"--headless", "--window", "960x54"}, false, "", "--window: expected WIDTHxHEIGHT"},
        {{"--headless", "--window", "960x540x2"}, false, "", "--window: expected WIDTHxHEIGHT"},
        {{"--headless", "--scene", "Demo", "--frames", "60", "--data-dir", data.path()},
         true,
         "60 frames",
         ""},
    };
    for (const Case& c : cases) {
        GameRun run = RunGame(c.args, data.path());
        const std::string what = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(run.exitCode == 0, c.succeeds) << what << ": " << run.exitCode << " " << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << what << ": " << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << what << ": " << run.err;
    }
}

// Content the loader reads but no level could end with (a path of one point, a scene without its
// screens) stops every start that plays a level with the level checker's message, as a misspelt
// field does; a scene that plays no level still starts.
TEST(GameRun, DamagedContentStopsTheStartWithTheFileAndPlace) {
    struct Start {
        std::vector<std::string> args;
        int exitCode;
    };
    const Start starts[] = {
        {{}, 2},
        {{"--demo"}, 2},
        {{"--scene", "Airplanes"}, 2},
        {{"--scene", "Helicopters"}, 2},
        {{"--scene", "Demo"}, 0},
    };
    struct Damage {
        const char* file;
        const char* from; // nullptr: `to` replaces the whole file
        const char* to;
        const char* message;
    };
    const Damage damages[] = {
        {"Prefabs/Enemies/Tank.json", "\"maxHealth\"", "\"maxHelth\"",
         "Prefabs/Enemies/Tank.json: objects[0].components[2]: unknown field 'maxHelth'"},
        {"Paths/Airplane01/Player.json", nullptr,
         R"({"type": "WaypointData", "fields": {"points": [{"name": "P0", "position": [0, 14, 0]}]}})",
         "Prefabs/Levels/Airplane01.json: Level.playerManager: the craft's path has fewer than two points"},
        {"Prefabs/Enemies/ShoreBattery.json", "\"precision\"", "\"precission\"",
         "Prefabs/Enemies/ShoreBattery.json: objects[0].components[2]: unknown field 'precission'"},
        {"Scenes/Ships.json", "Prefabs/FX/WaveCrest", "Prefabs/FX/WaveCrests",
         "Scenes/Ships.json: objects[4].children[1].components[0].crest: missing asset "
         "'Prefabs/FX/WaveCrests'"},
        // The scenes override parts of the main menu, so the shop is the screen renamed here.
        {"Prefabs/UI/GameUI.json", "\"name\": \"ShopCanvas\"", "\"name\": \"Shop\"",
         "Scenes/Airplanes.json: no screen named 'ShopCanvas' under the UIManager"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.file);
        TemporaryDirectory data;
        const std::filesystem::path assets = std::filesystem::path(data.path()) / "assets";
        std::filesystem::copy(KESTRION_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = assets / damage.file;
        std::string text;
        {
            std::ifstream in(file);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        const std::size_t at = damage.from ? text.find(damage.from) : 0;
        ASSERT_NE(at, std::string::npos);
        text.replace(at, damage.from ? std::string_view(damage.from).size() : text.size(), damage.to);
        std::ofstream(file) << text;

        for (const Start& start : starts) {
            std::vector<std::string> args{
                "--headless", "--assets", assets.string(), "--data-dir", data.path(), "--frames", "5"};
            args.insert(args.end(), start.args.begin(), start.args.end());
            const std::string what = start.args.empty() ? "default start" : start.args.back();
            GameRun run = RunGame(args, data.path());
            EXPECT_EQ(run.exitCode, start.exitCode) << what << ": " << run.err;
            if (start.exitCode == 2) {
                EXPECT_NE(run.err.find(damage.message), std::string::npos) << what << ": " << run.err;
            }
        }
    }
}

} // namespace
