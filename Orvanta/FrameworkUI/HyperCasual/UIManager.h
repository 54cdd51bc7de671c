#pragma once
#include "Orvanta/FrameworkUI/UIBaseManager.h"

namespace Orvanta::FrameworkUI::HyperCasual {

// The stock screen manager of hyper-casual games: five screens found by name, "MainMenuCanvas",
// "LevelFailedCanvas", "LevelPassedCanvas", "BonusGiftCanvas" and "SettungsCanvas" (spelled so: stored
// scenes name their settings screen that way). Its first-frame hook looks them up, after the wake hook
// has collected the screens; until then the authored references stand.
class UIManager : public UIBaseManager {
public:
    static constexpr const char* kMainMenuCanvasName = "MainMenuCanvas";
    static constexpr const char* kLevelFailedCanvasName = "LevelFailedCanvas";
    static constexpr const char* kLevelPassedCanvasName = "LevelPassedCanvas";
    static constexpr const char* kBonusGiftCanvasName = "BonusGiftCanvas";
    static constexpr const char* kSettingsCanvasName = "SettungsCanvas";

    UIManager();
    void Describe(engine::Fields& f) override;

    UIBaseCanvas* MainMenuCanvas() const { return mainMenuCanvas.Get(); }
    UIBaseCanvas* LevelFailedCanvas() const { return levelFailedCanvas.Get(); }
    UIBaseCanvas* LevelPassedCanvas() const { return levelPassedCanvas.Get(); }
    UIBaseCanvas* BonusGiftCanvas() const { return bonusGiftCanvas.Get(); }
    UIBaseCanvas* SettingsCanvas() const { return settingsCanvas.Get(); }

    // Shows the settings screen; without one it logs an error and does nothing.
    void ShowSettings();

protected:
    // Looks the five screens up by name; a missing one leaves its reference empty.
    virtual void Initialize();
    void FirstFrame() override;

    engine::Ref<UIBaseCanvas> mainMenuCanvas;
    engine::Ref<UIBaseCanvas> levelFailedCanvas;
    engine::Ref<UIBaseCanvas> levelPassedCanvas;
    engine::Ref<UIBaseCanvas> bonusGiftCanvas;
    engine::Ref<UIBaseCanvas> settingsCanvas;
};

} // namespace Orvanta::FrameworkUI::HyperCasual
