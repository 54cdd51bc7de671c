/*
 * Checks the level catalogue and its records: lookup by index, play order, the serializable form
 * and the loading of a level's template. The fixture builds on StateTest, so the catalogue comes
 * from the state fixtures through Load. Tests about single records build LevelData by hand, with a
 * null template where only the plain fields matter.
 */
#include "Kestrion/LevelsDatabase.h"

#include "Kestrion/LevelDatabaseSerializable.h"
#include "tests/Kestrion/StateTestSupport.h"

#include <algorithm>
#include <stdexcept>

namespace Orvanta::Kestrion {
namespace {

using engine::LogLevel;
using testing::StateTest;

class LevelsDatabaseTest : public StateTest {
protected:
    LevelsDatabase* Load() { return engine::Resources::Load<LevelsDatabase>("LevelsDatabase"); }
};

TEST_F(LevelsDatabaseTest, LoadsTheEntriesInPlayOrderWithTheirTemplates) {
    LevelsDatabase* database = Load();
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->Count(), 5);
    const LevelData& second = database->GetLevelByIndex(1);
    EXPECT_EQ(second.Id, 11);
    EXPECT_EQ(second.Sort, 2);
    EXPECT_EQ(second.PrefabName, "Ship01");
    EXPECT_EQ(second.Type, LevelType::Ships);
    ASSERT_TRUE(second.Prefab);
    EXPECT_EQ(second.Prefab->name(), "Ship01");
    EXPECT_EQ(database->GetLevelByIndex(3).Type, LevelType::Ships); // written as a number
    engine::DataErrors errors;
    EXPECT_TRUE(database->Validate(errors));
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelsDatabaseTest, IndexesOutsideTheCatalogueAreOutOfRange) {
    LevelsDatabase* database = Load();
    ASSERT_NE(database, nullptr);
    EXPECT_THROW(database->GetLevelByIndex(-1), std::out_of_range);
    // Five entries make 4 the last valid index, so 5 is the first one past the end.
    EXPECT_THROW(database->GetLevelByIndex(5), std::out_of_range);
    // Index 0 was valid until here. Emptying the list shows that the bound follows the current
    // entries.
    database->SetLevels({});
    EXPECT_THROW(database->GetLevelByIndex(0), std::out_of_range);
}

TEST_F(LevelsDatabaseTest, SortAscOrdersByAscendingSort) {
    std::vector<LevelData> levels{LevelData(1, 30, 0, "", nullptr, LevelType::Airplanes),
                                  LevelData(2, 10, 0, "", nullptr, LevelType::Airplanes),
                                  LevelData(3, 20, 0, "", nullptr, LevelType::Airplanes)};
    EXPECT_EQ(LevelData::SortAsc(levels[0], levels[1]), 1);
    EXPECT_EQ(LevelData::SortAsc(levels[1], levels[0]), -1);
    EXPECT_EQ(LevelData::SortAsc(levels[0], levels[0]), 0);
    // std::sort needs a strict ordering, so the three-way result is reduced to "below zero" and
    // equal sorts compare false both ways. Sorts 30, 10, 20 become 10, 20, 30, which puts the ids
    // in the order 2, 3, 1.
    std::sort(levels.begin(), levels.end(),
              [](const LevelData& a, const LevelData& b) { return LevelData::SortAsc(a, b) < 0; });
    EXPECT_EQ(levels[0].Id, 2);
    EXPECT_EQ(levels[1].Id, 3);
    EXPECT_EQ(levels[2].Id, 1);
}

TEST_F(LevelsDatabaseTest, TheSerializableFormNamesTheTemplateObject) {
    // The given name differs from the template's own name, so the check on PrefabName below can
    // tell which of the two is written out.
    LevelData level(4, 9, 77, "Renamed", engine::Resources::LoadTemplate("Prefabs/Levels/Ship01"),
                    LevelType::Ships);
    LevelDataSerializable serializable = level.GetSerializable();
    EXPECT_EQ(serializable.Id, 4);
    EXPECT_EQ(serializable.Sort, 9);
    EXPECT_EQ(serializable.SeriesId, 0);
    EXPECT_EQ(serializable.PrefabName, "Ship01");
    // A record without a template has no object to name and must give an empty name.
    EXPECT_EQ(LevelData().GetSerializable().PrefabName, "");
}

TEST_F(LevelsDatabaseTest, LoadPrefabJoinsTheFolderAndTheName) {
    LevelData level(1, 1, 0, "Helicopter01", nullptr, LevelType::Helicopters);
    level.LoadPrefab();
    ASSERT_TRUE(level.Prefab);
    EXPECT_EQ(level.Prefab.Get(), engine::Resources::LoadTemplate("Prefabs/Levels/Helicopter01"));

    // An empty name leaves just the folder as the path, which loads nothing. The template from the
    // first load must be cleared, not kept.
    level.PrefabName = "";
    level.LoadPrefab();
    EXPECT_FALSE(level.Prefab);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Prefabs/Levels/")) << "the path asked for is named";
}

} // namespace
} // namespace Orvanta::Kestrion
