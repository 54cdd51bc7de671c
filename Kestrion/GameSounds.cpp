/*
 * Turns game events into one-shot sounds and keeps the mute choice in step between the M key, the
 * settings popup and GameSettings. The static events are subscribed on enable and dropped on
 * disable; buttons and popup views are hooked at the first frame. The key and the popup only call
 * SetMuted, and its change event comes back here to update the icons, so the setting alone holds
 * the choice.
 */
#include "Kestrion/GameSounds.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/GameSettings.h"
#include "Orvanta/FrameworkUI/HyperCasual/UISettingsView.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include <vector>

namespace Orvanta::Kestrion {

void GameSounds::Describe(engine::Fields& f) {
    f("coin", coin);
    f("click", click);
    f("levelCompleted", levelCompleted);
    f("levelFailed", levelFailed);
    f("volume", volume);
}

void GameSounds::Wake() {
    // Loading is otherwise lazy: without this call the mixer would not get the saved mute and
    // volumes until something first read or changed a setting.
    GameSettings::Load();
}

void GameSounds::OnEnable() {
    EnemyManager::OnDie.Add<&GameSounds::EnemyManager_OnDie>(this);
    GameManager::OnLevelCompleted.Add<&GameSounds::GameManager_OnLevelCompleted>(this);
    GameManager::OnLevelFailed.Add<&GameSounds::GameManager_OnLevelFailed>(this);
    GameSettings::OnChangedMuted.Add<&GameSounds::GameSettings_OnChangedMuted>(this);
}

// Must mirror OnEnable handler for handler, since these events are static and do not go away with
// this component.
void GameSounds::OnDisable() {
    EnemyManager::OnDie.Remove<&GameSounds::EnemyManager_OnDie>(this);
    GameManager::OnLevelCompleted.Remove<&GameSounds::GameManager_OnLevelCompleted>(this);
    GameManager::OnLevelFailed.Remove<&GameSounds::GameManager_OnLevelFailed>(this);
    GameSettings::OnChangedMuted.Remove<&GameSounds::GameSettings_OnChangedMuted>(this);
}

void GameSounds::FirstFrame() {
    // Every screen of the scene exists by now, shown or not.
    std::vector<FrameworkUI::UIButton*> buttons;
    engine::Engine::Get().FindObjectsOfType(buttons, true);
    for (FrameworkUI::UIButton* button : buttons)
        button->OnClick().AddListener<&GameSounds::Button_OnClick>(this);
    for (FrameworkUI::HyperCasual::UISettingsView* view : SettingsViews()) {
        // The icon is set before the handler is attached, so this first update cannot come back as
        // a player's choice.
        view->SetMute(GameSettings::Muted());
        view->OnMuteChanged.Add<&GameSounds::SettingsView_OnMuteChanged>(this);
    }
}

// Searches afresh on each call, so no pointers to views are kept that could outlive them.
std::vector<FrameworkUI::HyperCasual::UISettingsView*> GameSounds::SettingsViews() const {
    std::vector<FrameworkUI::HyperCasual::UISettingsView*> views;
    engine::Engine::Get().FindObjectsOfType(views, true);
    return views;
}

void GameSounds::FrameTick() {
    // Only the setting is flipped here; the mixer and the icons follow from what SetMuted does.
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) GameSettings::SetMuted(!GameSettings::Muted());
}

void GameSounds::Play(const engine::Ref<engine::AudioClip>& clip) const {
    engine::Audio::PlayOneShot(clip.Get(), volume);
}

void GameSounds::EnemyManager_OnDie(engine::Object*, const engine::EventArgs&) {
    Play(coin);
}

void GameSounds::GameManager_OnLevelCompleted(engine::Object*, const engine::EventArgs&) {
    Play(levelCompleted);
}

void GameSounds::GameManager_OnLevelFailed(engine::Object*, const engine::EventArgs&) {
    Play(levelFailed);
}

void GameSounds::Button_OnClick() {
    Play(click);
}

void GameSounds::SettingsView_OnMuteChanged(engine::Object*,
                                            const FrameworkUI::HyperCasual::MuteEventArgs& e) {
    // SetMuted raises OnChangedMuted, so while this component is enabled the view that sent the
    // event gets the same value back through SetMute.
    GameSettings::SetMuted(e.isMute);
}

void GameSounds::GameSettings_OnChangedMuted(bool muted) {
    // The key M changes the choice too: the popup's icon follows.
    for (FrameworkUI::HyperCasual::UISettingsView* view : SettingsViews())
        view->SetMute(muted);
}

} // namespace Orvanta::Kestrion
