/*
 * Runs the settings popup: it keeps the mute flag, shows it as an icon and opens the maker's
 * pages. Changes to the flag go through SetMute, which updates the icon and then tells the
 * listeners. The page buttons share OpenPage, which gets the full address from the `pages`
 * setting.
 */
#include "Orvanta/FrameworkUI/HyperCasual/UISettingsView.h"
#include "Orvanta/FrameworkUI/HyperCasual/MakerWebPages.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Orvanta::FrameworkUI::HyperCasual {

void UISettingsView::Describe(engine::Fields& f) {
    UIPopupView::Describe(f);
    f("soundImage", soundImage);
    f("soundIconOn", soundIconOn);
    f("soundIconOff", soundIconOff);
    f("pages", pages);
    f.Method("ClickSoundButtonHandler", &UISettingsView::ClickSoundButtonHandler);
    f.Method("ClickTermsOfUseButtonHandler", &UISettingsView::ClickTermsOfUseButtonHandler);
    f.Method("ClickPrivacyPolicyButtonHandler", &UISettingsView::ClickPrivacyPolicyButtonHandler);
    f.Method("ClickHideSettingsButtonHandler", &UISettingsView::ClickHideSettingsButtonHandler);
}

void UISettingsView::OnEnable() {
    UpdateSoundImage();
}

void UISettingsView::SetMute(bool mute) {
    // Compared before the flag is overwritten. A listener that calls SetMute with the value it was
    // just given raises nothing further, so the exchange ends.
    const bool changed = mute != isMute;
    isMute = mute;
    UpdateSoundImage();
    if (changed) OnMuteChanged.Raise(this, MuteEventArgs(isMute));
}

void UISettingsView::ClickSoundButtonHandler() {
    SetMute(!isMute);
}

void UISettingsView::UpdateSoundImage() {
    // The image is optional: without it the flag and its event still work.
    if (engine::Image* image = soundImage.Get())
        image->SetSprite(isMute ? soundIconOff.Get() : soundIconOn.Get());
}

void UISettingsView::ClickTermsOfUseButtonHandler() {
    OpenPage(MakerWebPages::kTermsOfUsePath);
}

void UISettingsView::ClickPrivacyPolicyButtonHandler() {
    OpenPage(MakerWebPages::kPrivacyPolicyPath);
}

void UISettingsView::OpenPage(std::string_view path) const {
    const MakerWebPages* setting = pages.Get();
    if (!setting) {
        engine::Log::Error("UISettingsView on '" + sceneObject().name() +
                           "': no 'pages' setting names the maker's web host; the page is not opened");
        return;
    }
    // An empty address means PageUrl has already logged why, so nothing is added here.
    if (const std::string url = setting->PageUrl(path); !url.empty()) engine::Application::OpenURL(url);
}

void UISettingsView::ClickHideSettingsButtonHandler() {
    Hide();
}

} // namespace Orvanta::FrameworkUI::HyperCasual
