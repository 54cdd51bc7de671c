#pragma once
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace Orvanta::FrameworkUI::HyperCasual {

class MakerWebPages;

// The sound flag after a change.
struct MuteEventArgs : engine::EventArgs {
    explicit MuteEventArgs(bool mute) : isMute(mute) {}
    bool isMute;
};

// The settings popup: a sound button whose icon shows whether sound is off, and buttons that open the
// maker's terms-of-use and privacy-policy pages (https, on the host the `pages` setting names) in the
// system browser. The mute flag lives in the view (false in a new one) and survives hiding and
// showing; every change raises OnMuteChanged, which a game can hook to store it and silence its sound.
class UISettingsView : public UIPopupView {
public:
    void Describe(engine::Fields& f) override;

    bool IsMute() const { return isMute; }
    // Sets the flag and the icon; raises OnMuteChanged when the flag changes.
    void SetMute(bool mute);

    // The sound button: flips the flag.
    void ClickSoundButtonHandler();
    void ClickTermsOfUseButtonHandler();
    void ClickPrivacyPolicyButtonHandler();
    // Hides this view only.
    void ClickHideSettingsButtonHandler();

    // Raised with the new flag after each change (sender: the view).
    engine::EventHandler<MuteEventArgs> OnMuteChanged;

protected:
    void OnEnable() override;

private:
    void UpdateSoundImage();
    void OpenPage(std::string_view path) const;

    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Sprite> soundIconOn;
    engine::Ref<engine::Sprite> soundIconOff;
    engine::Ref<MakerWebPages> pages;
    bool isMute = false;
};

} // namespace Orvanta::FrameworkUI::HyperCasual
