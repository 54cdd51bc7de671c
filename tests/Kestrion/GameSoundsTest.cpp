/*
 * Fires a real gun at a real enemy and reads the audio mixer's history to see which clips the
 * sounds object started, and in which order. The other tests follow the mute from the M key or the
 * settings popup through GameSettings to the mixer and the preference store, and back again after
 * a reload. Settings are static, so the fixture resets them before and after each test.
 */
#include "Kestrion/GameSounds.h"
#include "CombatTestSupport.h"
#include "Kestrion/GameSettings.h"
#include "Kestrion/Weapon.h"
#include "Orvanta/FrameworkUI/HyperCasual/UISettingsView.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include <string>
#include <vector>

namespace Orvanta::Kestrion::combat_test {
namespace {

// A craft facing an enemy 10 units ahead that one bullet kills, and the game's sounds object.
class GameSoundsTest : public CombatTest {
protected:
    // The order matters: settings are reset before anything can read them, the craft exists before
    // the enemy is initialized with it, and the mixer's history is cleared last so that set-up
    // sounds are not counted.
    GameSoundsTest() {
        GameSettings::ResetForTests();
        craft = SpawnWith<PlayerManager>("Prefabs/Craft");
        craft->Initialize();
        enemy = SpawnWith<EnemyManager>("Prefabs/Enemy", {0, 0, 10}, engine::Quaternion::Euler(0, 180, 0));
        // A bullet takes 10 health, so the first hit kills. The value is authored before
        // Initialize so that it is there when the enemy sets itself up.
        Author(*enemy, R"({"maxHealth": 10})");
        enemy->Initialize(Level(craft));
        auto& sounds = world.CreateObject("Sounds")->AddComponent<GameSounds>();
        Author(sounds, R"({"coin": {"asset": "Audio/Coin"}})");
        Step();
        engine::Audio::Mixer().ClearHistory();
    }
    ~GameSoundsTest() override { GameSettings::ResetForTests(); }

    // The names of the clips started since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        engine::AudioMixer& mixer = engine::Audio::Mixer();
        // An entry without a clip is listed as "?", so it fails a comparison instead of vanishing
        // from the list.
        for (std::size_t i = 0; i < mixer.HistoryCount(); ++i)
            names.push_back(mixer.HistoryAt(i).clip ? mixer.HistoryAt(i).clip->name() : "?");
        mixer.ClearHistory();
        return names;
    }
    void FireAndWait() {
        craft->MachineGun()->Shot();
        // One second is enough for the bullet to cross the 10 units and for the kill's sounds to
        // start.
        world.StepSeconds(1);
    }

    PlayerManager* craft = nullptr;
    EnemyManager* enemy = nullptr;
};

TEST_F(GameSoundsTest, AShotThatKillsIsHeardAsShotHitExplosionAndCoinInThatOrder) {
    FireAndWait();
    ASSERT_TRUE(enemy->IsDie());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Shot", "Hit", "Explosion", "Coin"}));
}

TEST_F(GameSoundsTest, NothingIsStartedWhileMutedOrPaused) {
    GameSettings::SetMuted(true);
    FireAndWait();
    // The kill still happens, so the silence comes from the mute and not from a missed shot.
    ASSERT_TRUE(enemy->IsDie());
    EXPECT_TRUE(Played().empty());
    GameSettings::SetMuted(false);
    engine::Audio::Mixer().SetPaused(true);
    craft->MachineGun()->Shot();
    EXPECT_TRUE(Played().empty());
    engine::Audio::Mixer().SetPaused(false);
    craft->MachineGun()->Shot();
    // Only one shot is heard, so the one fired during the pause was dropped, not held back until
    // the pause ended.
    EXPECT_EQ(Played(), std::vector<std::string>{"Shot"});
}

TEST_F(GameSoundsTest, TheMuteIsKeptAcrossARestartAndTheKeyMTogglesIt) {
    engine::Input::InjectKey(engine::KeyCode::M, true);
    Step();
    // Press and release fall in separate steps, and the whole stroke has to toggle the mute just
    // once.
    engine::Input::InjectKey(engine::KeyCode::M, false);
    Step();
    EXPECT_TRUE(GameSettings::Muted());
    // A new process: the store is opened again and nothing is loaded yet.
    engine::PreferenceStore::CloseDefault();
    GameSettings::ResetForTests();
    // The mixer is unmuted by hand, so the mute found on it below can only come from loading the
    // saved setting.
    engine::Audio::Mixer().SetMuted(false);
    // This read triggers the load, so it has to come before the check on the mixer.
    EXPECT_TRUE(GameSettings::Muted());
    EXPECT_TRUE(engine::Audio::Mixer().muted());
    EXPECT_EQ(engine::PreferenceStore::Default().GetString(GameSettings::kMutedKey), "1");
}

TEST_F(GameSoundsTest, TheSettingsPopupsSoundButtonAndTheMuteFollowEachOther) {
    GameSettings::SetMuted(true);
    auto& view = world.CreateObject("Settings", nullptr, true)
                     ->AddComponent<FrameworkUI::HyperCasual::UISettingsView>();
    world.CreateObject("MoreSounds")->AddComponent<GameSounds>();
    Step();
    EXPECT_TRUE(view.IsMute()); // the popup shows the saved choice
    view.ClickSoundButtonHandler();
    // The click travels from the popup to the setting and on to the mixer; the lines below check
    // the way back.
    EXPECT_FALSE(GameSettings::Muted());
    EXPECT_FALSE(engine::Audio::Mixer().muted());
    GameSettings::SetMuted(true);
    EXPECT_TRUE(view.IsMute());
}

TEST_F(GameSoundsTest, UnreadableSettingsKeepTheirDefaults) {
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    store.SetString(GameSettings::kMutedKey, "yes");
    store.SetString(GameSettings::kMusicVolumeKey, "loud");
    store.SetString(GameSettings::kEffectsVolumeKey, "7");
    GameSettings::Load();
    EXPECT_FALSE(GameSettings::Muted());
    EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 1);
    EXPECT_FLOAT_EQ(GameSettings::EffectsVolume(), 1); // clamped into 0..1
    // No value was stored for the shake, so this is its plain default.
    EXPECT_TRUE(GameSettings::CameraShake());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "settings.muted"));
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test
