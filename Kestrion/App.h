#pragma once
#include "Kestrion/AppEvent.h"
#include "Kestrion/LevelType.h"
#include <string>

namespace Orvanta::Kestrion {

class LevelsDatabase;
struct LevelData;
class DataStorer;

// The game's process-wide state: the level catalogue, the player's progress record (level index,
// coins, the two shop upgrade levels), the choice and reloading of the game scene.
//
// Initialises itself on the first call of any operation below: loads the data asset
// "LevelsDatabase" (an empty or broken catalogue is reported as an error naming the asset and the
// entry) and the saved record under the preference key "dataStorer". The state then lives for the
// rest of the process and survives scene loads. Adding a handler to either event initialises too.
//
// Main thread only.
class App {
public:
    static constexpr const char* kDatabaseName = "LevelsDatabase";
    static constexpr const char* kSaveKey = "dataStorer";
    // A saved record that could not be read is kept (encrypted) under "dataStorer.damaged-<UTC
    // time>" before a fresh one is used; the store keeps the last few such copies.
    static constexpr const char* kDamagedSavePrefix = "dataStorer.damaged-";
    // Written beside the record, so a record that has gone missing is reported rather than
    // silently replaced by a fresh game.
    static constexpr const char* kSavedMarkerKey = "dataStorer.saved";

    // The catalogue; nullptr only when the asset could not be loaded at all (reported).
    static LevelsDatabase* Levels();
    // False when the catalogue is missing, empty or has an entry without a level template.
    static bool IsCatalogueValid();

    static int CurrentLevelIndex();
    // Stores `value`, at most DataStorer::kMaxCurrentLevel (where completing a level stays), then
    // raises OnChangedCurrentLevel with the stored value.
    static void SetCurrentLevelIndex(int value);
    // The entry at CurrentLevelIndex modulo the catalogue size (the catalogue repeats after its
    // last entry); NextLevelData the one after it. nullptr when the catalogue is missing or empty.
    static const LevelData* CurrentLevelData();
    static const LevelData* NextLevelData();

    static int Coins();
    // Stores `value`, at least 0, then raises OnChangedCoinsValue with the stored value, also when
    // it is unchanged.
    static void SetCoins(int value);
    // SetCoins(Coins() + amount), saturating at 0 and DataStorer::kMaxCoins instead of overflowing.
    static void AddCoins(long long amount);
    // Rate-of-fire and health upgrade levels bought in the shop; setting raises nothing.
    static int RateOnFire();
    static void SetRateOnFire(int value);
    static int Health();
    static void SetHealth(int value);

    // Handlers take the new coin count / the new level index.
    static AppEvent OnChangedCoinsValue;
    static AppEvent OnChangedCurrentLevel;

    // Writes the record as compact JSON, encrypted, under "dataStorer" and flushes the store.
    // Returns false when it could not be written; the first failure in a row is logged, and the
    // store keeps the change to write it at the next save.
    static bool SaveData();
    // Kills every running tween without completing it and loads the scene of the current level's
    // type at the end of the frame. The state stays as it is.
    static void ReloadGameScene();
    // "Helicopters", "Ships", or "Airplanes" (also for an unknown type or a missing catalogue).
    static std::string GetSceneName();
    // The scene a level of `type` plays in: "Helicopters", "Ships", or "Airplanes" (also for an
    // unknown type).
    static std::string SceneNameOf(LevelType type);

    // Test hook: forgets all state and both events' handlers; the next call initialises again.
    static void ResetForTests();

private:
    static void EnsureInitialized();
    static void LoadData();
    // The progress record, initialised on first use.
    static DataStorer& Record();
};

} // namespace Orvanta::Kestrion
