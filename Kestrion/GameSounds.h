#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioClip;
}

namespace Orvanta::FrameworkUI::HyperCasual {
class UISettingsView;
struct MuteEventArgs;
} // namespace Orvanta::FrameworkUI::HyperCasual

namespace Orvanta::Kestrion {

// The game's sounds that belong to no single object: a coin for every kill, a click for every button
// of the scene, a jingle when the level is completed or failed. Its wake hook applies the player's
// saved sound settings; the key M and the settings popup's sound button (UISettingsView) toggle the
// mute, kept in the settings, and the popup's icon follows the choice. Put one in the UI template.
class GameSounds : public engine::Component {
public:
    void Describe(engine::Fields& f) override;

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FirstFrame() override;
    void FrameTick() override;

private:
    void Play(const engine::Ref<engine::AudioClip>& clip) const;
    void EnemyManager_OnDie(engine::Object* sender, const engine::EventArgs& e);
    void GameManager_OnLevelCompleted(engine::Object* sender, const engine::EventArgs& e);
    void GameManager_OnLevelFailed(engine::Object* sender, const engine::EventArgs& e);
    void Button_OnClick();
    void SettingsView_OnMuteChanged(engine::Object* sender, const FrameworkUI::HyperCasual::MuteEventArgs& e);
    void GameSettings_OnChangedMuted(bool muted);
    std::vector<FrameworkUI::HyperCasual::UISettingsView*> SettingsViews() const;

    engine::Ref<engine::AudioClip> coin;
    engine::Ref<engine::AudioClip> click;
    engine::Ref<engine::AudioClip> levelCompleted;
    engine::Ref<engine::AudioClip> levelFailed;
    float volume = 0.6f;
};

} // namespace Orvanta::Kestrion
