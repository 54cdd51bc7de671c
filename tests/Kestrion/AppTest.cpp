/*
 * Checks the static App state: progress loaded from an encrypted record in the preference store,
 * the setters and their change events, level selection from the catalogue, and the scene reload.
 * App reads the record at its first access and then works from memory, so a test puts its record
 * in the store before it touches App. ResetForTests stands for a new start, after which the next
 * access reads the store again. Closing the default store and opening the same directory anew
 * shows what reached the file.
 */
#include "Kestrion/App.h"

#include "Kestrion/DataStorer.h"
#include "Kestrion/LevelsDatabase.h"
#include "engine/data/SceneManager.h"
#include "engine/tween/Tween.h"
#include "tests/Kestrion/StateTestSupport.h"
#include "tests/engine/storage/StorageTestSupport.h"

#include <sys/stat.h>

#include <climits>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Orvanta::Kestrion {
namespace {

using engine::LogLevel;
using testing::StateData;
using testing::StateTest;

// Field order and spacing must match what SaveData writes, because a test compares the stored text
// with this one exactly.
constexpr const char* kRecord = R"({"currentLevel":3,"coins":120,"rateOnFire":1,"health":2})";

// The four saved values as one unit, so that a single comparison covers the whole record.
struct Progress {
    int level, coins, rateOnFire, health;
    bool operator==(const Progress&) const = default;
};

// GoogleTest uses this to print both sides when a comparison of Progress fails.
std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{" << p.level << ", " << p.coins << ", " << p.rateOnFire << ", " << p.health << "}";
}

// If nothing has touched App since the last reset, the first getter here is what loads the record,
// along with any damage report.
Progress AppProgress() {
    return {App::CurrentLevelIndex(), App::Coins(), App::RateOnFire(), App::Health()};
}

// The handlers are plain static functions, so what they receive goes into static lists. These
// outlive a single test, and a test that counts calls has to clear them first.
struct Raised {
    static inline std::vector<int> coins;
    static inline std::vector<int> levels;
    static void Coins(int value) { coins.push_back(value); }
    static void Level(int value) { levels.push_back(value); }
};

class AppTest : public StateTest {};

// The keys of the damaged records kept aside, oldest first.
std::vector<std::string> DamagedCopies() {
    return engine::PreferenceStore::Default().KeysStartingWith(App::kDamagedSavePrefix);
}

TEST_F(AppTest, NothingSavedStartsAtTheFirstLevelWithNothing) {
    EXPECT_EQ(AppProgress(), (Progress{0, 0, 0, 0}));
    ASSERT_NE(App::CurrentLevelData(), nullptr);
    EXPECT_EQ(App::CurrentLevelData()->Id, 10);
    EXPECT_TRUE(App::IsCatalogueValid());
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0);
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(AppTest, ASaveSurvivesTheProcessThatMadeIt) {
    // The child saves and dies at once, without the store's exit flush; this process has not read
    // the store, so what it reads afterwards comes from the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        App::SetCurrentLevelIndex(3);
        App::SetCoins(120);
        App::SetRateOnFire(1);
        App::SetHealth(2);
        // The exit code is how the parent learns whether the save worked, since the child's memory
        // is gone with it.
        _exit(App::SaveData() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child could not save";

    EXPECT_EQ(AppProgress(), (Progress{3, 120, 1, 2}));
    // Releases this process's own store, so that the second one below has to read the directory
    // for itself.
    engine::PreferenceStore::CloseDefault();
    engine::PreferenceStore reopened(dataDir.path());
    EXPECT_EQ(reopened.GetEncryptedString(App::kSaveKey, "null"), kRecord);
    // GetString returns the stored text without decrypting it, so a field name found in it would
    // mean readable progress on disk.
    EXPECT_EQ(reopened.GetString(App::kSaveKey).find("currentLevel"), std::string::npos)
        << "the record is stored in the clear";
}

// One stored text, the progress it should load as, and whether loading must report damage and keep
// a copy. Damage and a partly usable result can go together.
struct SavedCase {
    const char* text;
    Progress expected;
    bool damaged;
};

class AppSavedRecordTest : public StateTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(AppSavedRecordTest, LoadsWhatItCanAndKeepsDamagedTextAside) {
    const SavedCase& c = GetParam();
    // The record has to be in place before AppProgress, whose first getter loads it.
    ASSERT_TRUE(Store().SetEncryptedString(App::kSaveKey, c.text));

    EXPECT_EQ(AppProgress(), c.expected);
    EXPECT_EQ(world.Log().Contains(LogLevel::Error, "saved progress under 'dataStorer' is damaged"),
              c.damaged);
    const std::vector<std::string> copies = DamagedCopies();
    EXPECT_EQ(copies.size(), c.damaged ? 1u : 0u);
    // The size is tested again because EXPECT_EQ does not stop the test, and copies[0] must exist
    // below.
    if (c.damaged && copies.size() == 1) {
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, copies[0]));
        EXPECT_EQ(Store().GetEncryptedString(copies[0]), c.text);
        // The next save replaces the record but not the copy of the damaged one.
        ASSERT_TRUE(App::SaveData());
        engine::PreferenceStore::CloseDefault();
        engine::PreferenceStore reopened(dataDir.path());
        EXPECT_EQ(reopened.GetEncryptedString(copies[0]), c.text);
        DataStorer saved;
        std::string problem;
        EXPECT_TRUE(DataStorer::FromJson(reopened.GetEncryptedString(App::kSaveKey), saved, problem))
            << problem;
    }
}

// Fields are judged one by one. For level 4, coins -1, rate 2 and health -3, the level and rate
// are kept, the two negatives become 0, and the record still counts as damaged. Text that is no
// JSON object, such as the array, gives four zeros. Absent fields are 0 and an unknown key like
// "skin" is ignored, both without damage. 3000000000 does not fit an int, so that level is dropped
// while its 9 coins stay. 2147483647 is accepted as coins but not as a level, whose maximum is
// lower.
INSTANTIATE_TEST_SUITE_P(
    Records, AppSavedRecordTest,
    ::testing::Values(
        SavedCase{"null", {0, 0, 0, 0}, false}, SavedCase{R"({"currentLevel":3})", {3, 0, 0, 0}, false},
        SavedCase{kRecord, {3, 120, 1, 2}, false},
        SavedCase{R"({"health":2,"currentLevel":7,"skin":"red"})", {7, 0, 0, 2}, false},
        SavedCase{R"({})", {0, 0, 0, 0}, false}, SavedCase{"", {0, 0, 0, 0}, true},
        SavedCase{R"({"currentLevel":3,"coins":)", {0, 0, 0, 0}, true},
        SavedCase{R"([3,120,1,2])", {0, 0, 0, 0}, true}, SavedCase{R"("currentLevel")", {0, 0, 0, 0}, true},
        SavedCase{R"({"currentLevel":-2,"coins":50})", {0, 50, 0, 0}, true},
        SavedCase{R"({"currentLevel":4,"coins":-1,"rateOnFire":2,"health":-3})", {4, 0, 2, 0}, true},
        SavedCase{R"({"currentLevel":5,"coins":"many"})", {5, 0, 0, 0}, true},
        SavedCase{R"({"currentLevel":5,"coins":1.5})", {5, 0, 0, 0}, true},
        SavedCase{R"({"currentLevel":3000000000,"coins":9})", {0, 9, 0, 0}, true},
        SavedCase{R"({"currentLevel":2147483647,"coins":2147483647})", {0, INT_MAX, 0, 0}, true}));

// Completing a level at the highest index, or a reward near the most coins, stays at the maximum
// instead of overflowing, and the next start reads the same progress back.
TEST_F(AppTest, TheLevelIndexAndCoinsStopAtTheirMaximumsAndSurviveARestart) {
    App::SetCurrentLevelIndex(DataStorer::kMaxCurrentLevel);
    App::SetCurrentLevelIndex(App::CurrentLevelIndex() + 1);
    // Five below the maximum plus 20 would pass it by 15, so the sum has to be cut back.
    App::SetCoins(DataStorer::kMaxCoins - 5);
    App::AddCoins(20);
    EXPECT_EQ(AppProgress(), (Progress{DataStorer::kMaxCurrentLevel, DataStorer::kMaxCoins, 0, 0}));
    ASSERT_TRUE(App::SaveData());

    // Drops the values in memory, so the next getters read the saved record. A maximum that the
    // loader refused would show up as a damaged copy.
    App::ResetForTests();
    EXPECT_EQ(AppProgress(), (Progress{DataStorer::kMaxCurrentLevel, DataStorer::kMaxCoins, 0, 0}));
    EXPECT_TRUE(DamagedCopies().empty());

    // The amount is wider than an int: three times INT_MAX downwards must end at 0, not wrap to
    // some other count.
    App::AddCoins(-3LL * INT_MAX);
    EXPECT_EQ(App::Coins(), 0);
    App::SetCoins(20);
    // 20 + LLONG_MAX does not fit even in 64 bits, so the limit has to be applied without first
    // forming that sum.
    App::AddCoins(LLONG_MAX);
    EXPECT_EQ(App::Coins(), DataStorer::kMaxCoins) << "the sum must not overflow on the way";
    App::AddCoins(LLONG_MIN);
    EXPECT_EQ(App::Coins(), 0);
    App::SetCoins(-7);
    EXPECT_EQ(App::Coins(), 0) << "a negative count would read as a damaged save next time";
}

// Each damaged record met at a start is kept, not only the first; the store keeps the last few.
TEST_F(AppTest, EveryDamagedRecordIsKeptUpToTheLastFew) {
    // With five copies kept, this makes seven starts, "damaged 0" to "damaged 6". The two oldest
    // copies are dropped and 2 to 6 remain, oldest first.
    const int starts = engine::PreferenceStore::kKeptAside + 2;
    for (int i = 0; i < starts; ++i) {
        ASSERT_TRUE(Store().SetEncryptedString(App::kSaveKey, "damaged " + std::to_string(i)));
        // The reset and the read after it make one start: the read loads the new text, finds it
        // damaged and sets it aside.
        App::ResetForTests();
        EXPECT_EQ(App::Coins(), 0);
    }
    std::vector<std::string> kept;
    for (const std::string& copy : DamagedCopies())
        kept.push_back(Store().GetEncryptedString(copy));
    EXPECT_EQ(kept,
              (std::vector<std::string>{"damaged 2", "damaged 3", "damaged 4", "damaged 5", "damaged 6"}));
}

// A record that disappears where one was saved before (a damaged key name, say) is reported.
TEST_F(AppTest, ARecordMissingWhereOneWasSavedIsReported) {
    App::SetCoins(40);
    ASSERT_TRUE(App::SaveData());
    // Takes the sealed text as it is stored and moves it to a key one letter off, as if the name
    // itself had been damaged. The sealed value is tied to its key, so it cannot be opened there.
    const std::string sealed = Store().GetString(App::kSaveKey);
    Store().DeleteKey(App::kSaveKey);
    Store().SetString("dataStorfr", sealed);
    App::ResetForTests();
    EXPECT_EQ(App::Coins(), 0);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "'dataStorer' is missing although progress was saved"));
    EXPECT_EQ(Store().GetEncryptedString("dataStorfr", "null"), "null")
        << "a value under another name does not open";
}

// A save that can be read but not written is played from; the player is told once, and progress is
// saved at the first save point after the store can be written again.
TEST_F(AppTest, AStoreThatCannotBeWrittenIsPlayedFromAndSavedOnceItCan) {
    engine::storage_test::ScopedEnvironment key(
        engine::PreferenceStore::kKeyVariable,
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    ASSERT_TRUE(Store().SetEncryptedString(App::kSaveKey, kRecord));
    // Closed here so that the next access opens the store again, by then in a read-only directory.
    engine::PreferenceStore::CloseDefault();
    // The checks are gathered as text and handed back as the result, which is either the word
    // "skipped" or the list of checks that failed.
    const std::string found = engine::storage_test::WithoutPermissionOverride([this] {
        std::string wrong;
        auto expect = [&wrong](bool ok, const char* what) {
            if (!ok) wrong += std::string(what) + "; ";
        };
        // Mode 0500 lets the owner list and read the directory but not create, rename or delete
        // files in it. A superuser is not held by these bits, hence the wrapper around the checks.
        chmod(dataDir.path().c_str(), 0500);
        expect(AppProgress() == Progress{3, 120, 1, 2}, "the saved progress is played");
        expect(world.Log().Contains(LogLevel::Warning, "the progress cannot be saved now"),
               "the player is told");
        // These coins exist only in memory until the directory is writable again, and the failed
        // saves in between must not lose them.
        App::SetCoins(200);
        expect(!App::SaveData(), "no save while read-only");
        // Counted after the first failed save, so that the second one must fail without adding an
        // Error.
        const auto errors = world.Log().Count(LogLevel::Error);
        expect(!App::SaveData() && world.Log().Count(LogLevel::Error) == errors,
               "told once, not at every save");
        chmod(dataDir.path().c_str(), 0700);
        expect(App::SaveData(), "saved once writable");
        // Closing the store and resetting App makes the 200 below come from the file and not from
        // memory.
        engine::PreferenceStore::CloseDefault();
        App::ResetForTests();
        expect(App::Coins() == 200, "the later progress was kept");
        return wrong;
    });
    if (found == "skipped") GTEST_SKIP() << "no user namespace to drop the permission override";
    EXPECT_EQ(found, "");
}

// Adding a handler is a first access: the record is read then, not at the first read of a value.
TEST_F(AppTest, AddingAHandlerReadsTheSavedRecord) {
    ASSERT_TRUE(Store().SetEncryptedString(App::kSaveKey, kRecord));
    App::OnChangedCoinsValue.Add(&Raised::Coins);
    // If loading waited for the first getter, this second record would be the one read and Coins
    // would return 1.
    ASSERT_TRUE(Store().SetEncryptedString(App::kSaveKey, R"({"coins":1})"));
    EXPECT_EQ(App::Coins(), 120);
    App::OnChangedCoinsValue.Remove(&Raised::Coins);
}

TEST_F(AppTest, ARecordThatCannotBeDecryptedStartsFreshWithoutLosingIt) {
    // SetString stores the text unsealed, so decrypting it fails and App starts from zeros with an
    // Error naming the key. The save that follows replaces the text with a complete record.
    Store().SetString(App::kSaveKey, "not a sealed value");
    EXPECT_EQ(AppProgress(), (Progress{0, 0, 0, 0}));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, App::kSaveKey));
    ASSERT_TRUE(App::SaveData());
    EXPECT_EQ(Store().GetEncryptedString(App::kSaveKey),
              R"({"currentLevel":0,"coins":0,"rateOnFire":0,"health":0})");
}

TEST_F(AppTest, CoinsAndLevelRaiseOnEverySetTheUpgradesAndLoadingNever) {
    // The lists are static and may still hold values from an earlier test.
    Raised::coins.clear();
    Raised::levels.clear();
    ASSERT_TRUE(Store().SetEncryptedString(App::kSaveKey, kRecord));
    App::OnChangedCoinsValue.Add(&Raised::Coins);
    App::OnChangedCurrentLevel.Add(&Raised::Level);

    EXPECT_EQ(App::Coins(), 120); // the first access loads the record, silently
    App::SetRateOnFire(4);
    App::SetHealth(5);
    ASSERT_TRUE(App::SaveData());
    EXPECT_TRUE(Raised::coins.empty());
    EXPECT_TRUE(Raised::levels.empty());

    // The coins are already 120, yet both calls must raise: the setter does not compare with the
    // old value, so handlers have to cope with repeats.
    App::SetCoins(120);
    App::SetCoins(120);
    App::SetCoins(95);
    App::SetCurrentLevelIndex(4);
    App::SetCurrentLevelIndex(4);
    EXPECT_EQ(Raised::coins, (std::vector<int>{120, 120, 95}));
    EXPECT_EQ(Raised::levels, (std::vector<int>{4, 4}));
    EXPECT_EQ(AppProgress(), (Progress{4, 95, 4, 5}));

    App::OnChangedCoinsValue.Remove(&Raised::Coins);
    // Still three entries after this set, because the handler was removed before it.
    App::SetCoins(1);
    EXPECT_EQ(Raised::coins.size(), 3u);
}

// A level index with the ids expected for it and for the index after it.
struct SelectionCase {
    int index;
    int currentId;
    int nextId;
};

class AppSelectionTest : public StateTest, public ::testing::WithParamInterface<SelectionCase> {};

// The index is wrapped by the number of entries, here five. Index 4 gives id 14 and its next wraps
// to 10; index 7 leaves 2 and gives 12, then 13. The maximum index leaves 1, hence 11 and 12.
TEST_P(AppSelectionTest, TheCatalogueRepeatsAfterItsLastEntry) {
    const SelectionCase& c = GetParam();
    App::SetCurrentLevelIndex(c.index);
    ASSERT_NE(App::CurrentLevelData(), nullptr);
    EXPECT_EQ(App::CurrentLevelData()->Id, c.currentId);
    EXPECT_EQ(App::NextLevelData()->Id, c.nextId);
}

// The fixture catalogue has five entries, ids 10..14.
INSTANTIATE_TEST_SUITE_P(FiveLevels, AppSelectionTest,
                         ::testing::Values(SelectionCase{0, 10, 11}, SelectionCase{1, 11, 12},
                                           SelectionCase{4, 14, 10}, SelectionCase{5, 10, 11},
                                           SelectionCase{7, 12, 13},
                                           SelectionCase{DataStorer::kMaxCurrentLevel, 11, 12}));

// Unlike a negative coin count, -1 is not raised to 0 by the setter. It is the later lookup that
// throws.
TEST_F(AppTest, ANegativeIndexIsOutOfRange) {
    App::SetCurrentLevelIndex(-1);
    EXPECT_THROW(App::CurrentLevelData(), std::out_of_range);
}

// With one entry, indices 3 and 4 both wrap to 0, so the two calls return the same pointer.
TEST_F(AppTest, OneLevelIsBothCurrentAndNext) {
    App::Levels()->SetLevels({LevelData(7, 0, 0, "Ship01", nullptr, LevelType::Ships)});
    App::SetCurrentLevelIndex(3);
    EXPECT_EQ(App::CurrentLevelData(), App::NextLevelData());
    EXPECT_EQ(App::CurrentLevelData()->Id, 7);
}

TEST_F(AppTest, TheSceneFollowsTheCurrentLevelsType) {
    // The last level's type is cast from 3 to show the fallback: a type without a scene of its own
    // gets "Airplanes".
    App::Levels()->SetLevels({LevelData(0, 0, 0, "", nullptr, LevelType::Airplanes),
                              LevelData(1, 0, 0, "", nullptr, LevelType::Ships),
                              LevelData(2, 0, 0, "", nullptr, LevelType::Helicopters),
                              LevelData(3, 0, 0, "", nullptr, static_cast<LevelType>(3))});
    std::vector<std::string> names;
    // Five passes over four levels: index 3 reaches the fallback and index 4 wraps round to the
    // first entry, so both give "Airplanes" for different reasons.
    for (int i = 0; i < 5; ++i) {
        App::SetCurrentLevelIndex(i);
        names.push_back(App::GetSceneName());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Airplanes", "Ships", "Helicopters", "Airplanes", "Airplanes"}));
}

TEST_F(AppTest, ReloadKillsRunningTweensAndLoadsTheLevelsSceneKeepingTheState) {
    App::SetCurrentLevelIndex(2); // Helicopters
    // The test does not save these coins, so finding 40 after the reload shows that App kept its
    // state.
    App::SetCoins(40);
    bool called = false;
    engine::Tween::DelayedCall(0.01f, [&called] { called = true; });

    App::ReloadGameScene();
    world.Step(3);

    EXPECT_FALSE(called) << "a killed tween completed";
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), "Helicopters");
    ASSERT_NE(engine::Engine::Get().ActiveScene().Find("HelicoptersMarker"), nullptr);
    EXPECT_EQ(AppProgress(), (Progress{2, 40, 0, 0}));
}

// The folder to use as asset root, the Error it must cause, and whether a catalogue object exists
// at all. A catalogue can load and still be unusable.
struct CatalogueCase {
    const char* folder;
    const char* error;
    bool loaded;
};

class AppCatalogueTest : public StateTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(AppCatalogueTest, AnUnusableCatalogueIsReportedAtStartAndNothingFails) {
    const CatalogueCase& c = GetParam();
    // The root is switched before App is touched, because the catalogue is read and judged at that
    // first access.
    engine::Resources::SetRoot(StateData(c.folder));

    EXPECT_FALSE(App::IsCatalogueValid());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(App::Levels() != nullptr, c.loaded);
    App::SetCurrentLevelIndex(1);
    // The order matters: Levels() is null when nothing loaded, so Count() may be called only after
    // c.loaded is known to be true. The catalogue lacking a template still has levels and skips
    // this block.
    if (!c.loaded || App::Levels()->Count() == 0) {
        EXPECT_EQ(App::CurrentLevelData(), nullptr);
        EXPECT_EQ(App::NextLevelData(), nullptr);
        EXPECT_EQ(App::GetSceneName(), "Airplanes");
    }
    EXPECT_EQ(App::Coins(), 0);
}

// The position in the error counts from zero: levels[1] is the second entry, whose Id is 2.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, AppCatalogueTest,
    ::testing::Values(
        CatalogueCase{"empty", "LevelsDatabase.json: fields.levels: the catalogue holds no levels", true},
        CatalogueCase{"no-template",
                      "LevelsDatabase.json: fields.levels[1].Prefab: level Id 2 has no level template", true},
        CatalogueCase{"broken", "the level catalogue 'LevelsDatabase' could not be loaded", false},
        CatalogueCase{"missing", "the level catalogue 'LevelsDatabase' could not be loaded", false}));

} // namespace
} // namespace Orvanta::Kestrion
