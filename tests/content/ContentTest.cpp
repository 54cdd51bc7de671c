/*
 * Runs the shipped JSON content through the engine's loaders and the app's content checker and
 * expects no errors. File lists come from walking the asset folders, so a new prefab, path or
 * scene is covered without a change here. The campaign test reads the levels database for its
 * minimum shape. The last test turns the direction round: it points the resource root at test data
 * with a broken level and expects the checker to report its faults.
 */
#include "app/AuthoredField.h"
#include "app/ContentCheck.h"
#include "app/GameTypes.h"

#include "Kestrion/DoubleLevel.h"
#include "Kestrion/Level.h"
#include "Kestrion/LevelsDatabase.h"
#include "engine/data/Resources.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Orvanta::Kestrion::Level;
using Orvanta::Kestrion::LevelWaypointData;

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both calls set static state, so they are repeated before each test. The last test moves
        // the root elsewhere and relies on this to bring it back.
        app::GameTypes::Register();
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
    }
    void TearDown() override { engine::Resources::UnloadAll(); }

    // One error per line, or an empty string for none. It serves as a failure message and as the
    // text the last test searches.
    static std::string Describe(const engine::DataErrors& errors) {
        std::string text;
        for (const auto& e : errors)
            text += e.ToString() + "\n";
        return text;
    }

    // Resource paths ("Prefabs/Enemies/Plane") of the JSON files under `folder` of the asset root.
    static std::vector<std::string> JsonResources(const std::string& folder) {
        std::vector<std::string> paths;
        fs::path root = KESTRION_ASSETS_DIR;
        // root/Prefabs/Enemies/Plane.json becomes Prefabs/Enemies/Plane: relative() drops the
        // root, replace_extension() with no argument drops ".json", and generic_string() gives
        // forward slashes on every platform. A missing folder throws, which fails the test.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.path().extension() == ".json")
                paths.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
        return paths;
    }

    // Built before SetUp runs, so its log is in place by the time resources load.
    engine::testing::World world;
};

TEST_F(ContentTest, EveryTemplatePathAndSceneLoadsWithoutErrors) {
    for (const std::string& path : JsonResources("Prefabs")) {
        // A fresh list for each file keeps one file's errors out of the next one's message. Result
        // and list are both checked, so an object that loads but reports a problem fails too.
        engine::DataErrors errors;
        EXPECT_NE(engine::Resources::Load<engine::SceneObject>(path, &errors), nullptr) << path;
        EXPECT_TRUE(errors.empty()) << Describe(errors);
    }
    for (const std::string& path : JsonResources("Paths")) {
        engine::DataErrors errors;
        EXPECT_NE(engine::Resources::Load<engine::DataAsset>(path, &errors), nullptr) << path;
        EXPECT_TRUE(errors.empty()) << Describe(errors);
    }
    for (const std::string& path : JsonResources("Scenes")) {
        engine::DataErrors errors;
        EXPECT_FALSE(engine::Resources::LoadObjects(path, &errors).empty()) << path;
        EXPECT_TRUE(errors.empty()) << Describe(errors);
    }
}

TEST_F(ContentTest, CatalogueLevelsAndScenesPassTheContentCheck) {
    engine::DataErrors errors;
    EXPECT_TRUE(app::ContentCheck::CheckAll(errors)) << Describe(errors);
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Error, "")) << "errors were logged";
}

// The campaign: at least fifteen levels, at least four in each scene with one double level each;
// every single level has at least two groups, and the catalogue starts with the gentlest level.
TEST_F(ContentTest, TheCampaignPlaysEverySceneWithADoubleLevelInEach) {
    using Orvanta::Kestrion::DoubleLevel;
    using Orvanta::Kestrion::LevelType;
    auto* database = engine::Resources::Load<Orvanta::Kestrion::LevelsDatabase>("LevelsDatabase");
    ASSERT_NE(database, nullptr);
    EXPECT_GE(database->Count(), 15);
    std::map<LevelType, int> levels, doubles;
    std::set<std::string> names;
    for (int i = 0; i < database->Count(); ++i) {
        const auto& entry = database->GetLevelByIndex(i);
        EXPECT_TRUE(names.insert(entry.PrefabName).second) << entry.PrefabName << " is listed twice";
        const auto* level = entry.Prefab ? entry.Prefab->GetComponent<Level>() : nullptr;
        ASSERT_NE(level, nullptr) << entry.PrefabName;
        // Counted before the double level test below, so a double counts towards the four of its
        // scene: three singles and one double are enough.
        ++levels[entry.Type];
        if (dynamic_cast<const DoubleLevel*>(level)) {
            ++doubles[entry.Type];
            continue;
        }
        const auto* scenario = app::AuthoredField<std::vector<LevelWaypointData>>(*level, "scenario");
        ASSERT_NE(scenario, nullptr);
        // The first level may have two scenario entries; a later single level needs three.
        EXPECT_GE(scenario->size(), i == 0 ? 2u : 3u) << entry.PrefabName;
    }
    // Four levels in each of three scenes make only 12, so the total of 15 above is a separate
    // demand. A type with no levels reads as 0 from the map and fails here.
    for (LevelType type : {LevelType::Airplanes, LevelType::Ships, LevelType::Helicopters}) {
        EXPECT_GE(levels[type], 4) << static_cast<int>(type);
        EXPECT_EQ(doubles[type], 1) << static_cast<int>(type);
    }
    EXPECT_EQ(database->GetLevelByIndex(0).Type, LevelType::Airplanes);
}

// The checker itself: a level with broken scenario entries gets one error per fault.
TEST_F(ContentTest, LevelCheckNamesEveryScenarioFault) {
    engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/content");
    engine::DataErrors errors;
    auto* level = engine::Resources::Load<Level>("Prefabs/Levels/Broken", &errors);
    ASSERT_NE(level, nullptr) << Describe(errors);
    EXPECT_FALSE(app::ContentCheck::CheckLevel(*level, "Prefabs/Levels/Broken.json", errors));
    // Messages are searched for one by one, so their order and further errors don't matter.
    // scenario[1] is expected twice, for its deadline and for 'Stray', so the checker has to go on
    // after an entry's first fault.
    std::string text = Describe(errors);
    EXPECT_NE(text.find("scenario[0]: wakes at waypoint 2 but its deadline is waypoint 1"), std::string::npos)
        << text;
    EXPECT_NE(text.find("scenario[1]: deadline waypoint 7 is past the path's last (2)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("scenario[2]: the group has no enemies"), std::string::npos) << text;
    EXPECT_NE(text.find("scenario[1].Enemies[0]: 'Stray' is not in Level.enemies"), std::string::npos)
        << text;
    EXPECT_NE(text.find("'Sleeper' is woken by no scenario entry"), std::string::npos) << text;
}

} // namespace
