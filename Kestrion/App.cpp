/*
 * Holds the game's process-wide state behind static calls: the level catalogue, the progress
 * record and two change events. Access to that state goes through EnsureInitialized, so the first
 * call loads the catalogue and then the saved record. Setters change the record in memory only;
 * SaveData is what writes it to the preference store. The coin and level setters raise their event
 * after storing, so a handler that reads the value back sees the new one.
 */
#include "Kestrion/App.h"
#include "Kestrion/DataStorer.h"
#include "Kestrion/LevelsDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include <algorithm>

namespace Orvanta::Kestrion {

AppEvent App::OnChangedCoinsValue;
AppEvent App::OnChangedCurrentLevel;

namespace {

struct AppState {
    bool initialized = false;
    bool catalogueValid = false;
    bool saveFailing = false;
    engine::Ref<LevelsDatabase> levels;
    DataStorer record;
};

AppState& State() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // source files are constructed.
    static AppState state;
    return state;
}

} // namespace

void App::EnsureInitialized() {
    AppState& state = State();
    if (state.initialized) return;
    // Set before loading, so a call back into App during the load returns at once instead of
    // starting a second load.
    state.initialized = true;

    engine::DataErrors errors;
    LevelsDatabase* levels = engine::Resources::Load<LevelsDatabase>(kDatabaseName, &errors);
    state.levels = levels;
    if (!levels) {
        engine::Log::Error(std::string("App: the level catalogue '") + kDatabaseName +
                           "' could not be loaded; the game has no levels to play");
    } else {
        state.catalogueValid = levels->Validate(errors);
        if (!state.catalogueValid) engine::LogErrors(errors);
    }
    LoadData();
}

void App::LoadData() {
    AppState& state = State();
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    if (!store.IsWritable())
        engine::Log::Warning("App: the progress cannot be saved now (see the preferences errors above); "
                             "the game plays on and tries again at each save");
    const std::string text = store.GetEncryptedString(kSaveKey, "null");
    // ToJson writes an object, so a saved record never reads as "null" and that text can stand for
    // having none.
    if (text == "null") {
        if (!store.HasKey(kSaveKey) && store.HasKey(kSavedMarkerKey))
            engine::Log::Error(std::string("App: the saved progress under '") + kSaveKey +
                               "' is missing although progress was saved before; the game starts afresh");
        state.record = DataStorer();
        return;
    }
    DataStorer loaded;
    std::string problem;
    if (!DataStorer::FromJson(text, loaded, problem)) {
        // Keep what was there, so the next save cannot destroy progress someone may still recover.
        const std::string aside = store.KeepAside(kSaveKey);
        store.Flush();
        engine::Log::Error(std::string("App: the saved progress under '") + kSaveKey +
                           "' is damaged: " + problem + "; it is kept under '" + aside +
                           "' and the game goes on with " + loaded.ToJson());
    }
    // Reached after a damaged record too: FromJson keeps the fields it could read and leaves the
    // rest at 0, so a bad coin count does not cost the player the level index.
    state.record = loaded;
}

LevelsDatabase* App::Levels() {
    EnsureInitialized();
    return State().levels.Get();
}

bool App::IsCatalogueValid() {
    EnsureInitialized();
    return State().catalogueValid;
}

DataStorer& App::Record() {
    EnsureInitialized();
    return State().record;
}

int App::CurrentLevelIndex() {
    return Record().CurrentLevel();
}

void App::SetCurrentLevelIndex(int value) {
    DataStorer& record = Record();
    record.SetCurrentLevel(std::min(value, DataStorer::kMaxCurrentLevel));
    OnChangedCurrentLevel.Raise(record.CurrentLevel());
}

namespace {

// The entry `offset` places after the current one; the index is taken modulo the catalogue size,
// with the sign of the dividend (a negative index is a caller's error and fails as out of range).
const LevelData* LevelAfterCurrent(int offset) {
    const LevelsDatabase* levels = App::Levels();
    if (!levels || levels->Count() == 0) return nullptr;
    // With 5 entries and current index 7, offset 0 gives 7 % 5 = 2 and offset 1 gives 8 % 5 = 3.
    const long long index = static_cast<long long>(App::CurrentLevelIndex()) + offset;
    return &levels->GetLevelByIndex(static_cast<int>(index % levels->Count()));
}

} // namespace

const LevelData* App::CurrentLevelData() {
    return LevelAfterCurrent(0);
}

const LevelData* App::NextLevelData() {
    return LevelAfterCurrent(1);
}

int App::Coins() {
    return Record().Coins();
}

void App::SetCoins(int value) {
    DataStorer& record = Record();
    record.SetCoins(std::max(value, 0));
    OnChangedCoinsValue.Raise(record.Coins());
}

void App::AddCoins(long long amount) {
    // Coins() is within 0..kMaxCoins, so with the amount clamped to ±kMaxCoins the sum cannot overflow.
    const long long most = DataStorer::kMaxCoins;
    // With 50 coins, an amount of -80 gives -30, stored as 0. With 2147483000 coins, an amount of
    // 1000 gives 2147484000, which fits long long and is cut to 2147483647 before the cast to int.
    const long long coins = std::clamp(Coins() + std::clamp(amount, -most, most), 0LL, most);
    SetCoins(static_cast<int>(coins));
}

int App::RateOnFire() {
    return Record().RateOnFire();
}

void App::SetRateOnFire(int value) {
    Record().SetRateOnFire(value);
}

int App::Health() {
    return Record().Health();
}

void App::SetHealth(int value) {
    Record().SetHealth(value);
}

bool App::SaveData() {
    // Record() loads the saved record first if nothing has yet, so an early save cannot overwrite
    // progress that was not read.
    const std::string text = Record().ToJson();
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    bool& failing = State().saveFailing;
    const bool sealed = store.SetEncryptedString(kSaveKey, text);
    // Written only once the record itself was accepted, because LoadData takes a marker without a
    // record as lost progress.
    if (sealed) store.SetString(kSavedMarkerKey, "1");
    if (sealed && store.Flush()) {
        failing = false;
        return true;
    }
    if (!failing)
        engine::Log::Error(std::string("App: the progress could not be saved under '") + kSaveKey +
                           "'; the game plays on and tries again at the next save");
    failing = true;
    return false;
}

void App::ReloadGameScene() {
    // Killed before the load, so no tween goes on driving objects of the scene being replaced.
    engine::Tween::KillAll(false);
    engine::SceneManager::LoadScene(GetSceneName());
}

std::string App::GetSceneName() {
    const LevelData* level = CurrentLevelData();
    return SceneNameOf(level ? level->Type : LevelType::Airplanes);
}

std::string App::SceneNameOf(LevelType type) {
    switch (type) {
    case LevelType::Helicopters:
        return "Helicopters";
    case LevelType::Ships:
        return "Ships";
    default:
        return "Airplanes";
    }
}

void App::ResetForTests() {
    // A fresh AppState also clears `initialized`, so the next access loads again. The events live
    // outside AppState and need their own clearing.
    State() = AppState();
    OnChangedCoinsValue.Clear();
    OnChangedCurrentLevel.Clear();
}

} // namespace Orvanta::Kestrion
