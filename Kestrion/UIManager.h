#pragma once
#include "Orvanta/FrameworkUI/UIBaseManager.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include <string>

namespace engine {
class RichLabel;
}

namespace Orvanta::FrameworkUI {
class UIBaseCanvas;
class UIBaseView;
} // namespace Orvanta::FrameworkUI

namespace Orvanta::Kestrion {

class GameManager;
class Level;

// The game's screen manager, on the UI object of a game scene. It drives five screens found by name:
// "MainMenuCanvas" (shown on the first frame), "GameplayCanvas" (shown when the level starts, the
// main menu then hidden), "LevelCompletedCanvas" (0.5 s of real time after the level completed, the
// gameplay screen hidden first; a scene reload within that time cancels it), "LevelFailedCanvas"
// (at once when the level failed, the gameplay screen hidden first) and "ShopCanvas"; a scene may also
// have a settings popup, "SettingsCanvas", shown by ShowSettings. It listens to
// the game manager's level events only while enabled, and saves the progress when a level ends.
class UIManager : public FrameworkUI::UIBaseManager {
public:
    static constexpr float kCompletedScreenDelay = 0.5f;
    static constexpr const char* kGameplayCanvasName = "GameplayCanvas";
    static constexpr const char* kMainMenuCanvasName = "MainMenuCanvas";
    static constexpr const char* kLevelCompletedCanvasName = "LevelCompletedCanvas";
    static constexpr const char* kLevelFailedCanvasName = "LevelFailedCanvas";
    static constexpr const char* kShopCanvasName = "ShopCanvas";
    static constexpr const char* kSettingsCanvasName = "SettingsCanvas";

    UIManager();

    void Describe(engine::Fields& f) override;

    // The language's word for "LEVEL" (the key "level"; "LEVEL" when the language has none), a space
    // and levelIndex + 1 in decimal, with a leading 0 below 10: index 0 → "LEVEL 01", 9 → "LEVEL 10",
    // 122 → "LEVEL 123".
    static std::string LevelTitle(int levelIndex);
    // Sets `label` (when there is one) to the title of the current level, App::CurrentLevelIndex.
    static void ShowLevelTitle(engine::RichLabel* label);
    // The game's manager of the screen that owns `view`; null, with an error naming the view, when
    // that screen's manager is not a UIManager. For the game's views, in their Initialize.
    static UIManager* Of(const FrameworkUI::UIBaseView& view);

    // The authored game manager; null when the scene names none.
    Kestrion::GameManager* GameManager() const { return gameManager.Get(); }
    // The game manager's level clone; null without one.
    Kestrion::Level* CurrentLevel() const;
    // The five screens; null before Initialize or when the scene has no screen of that name.
    FrameworkUI::UIBaseCanvas* GameplayCanvas() const { return gameplayCanvas.Get(); }
    FrameworkUI::UIBaseCanvas* MainMenuCanvas() const { return mainMenuCanvas.Get(); }
    FrameworkUI::UIBaseCanvas* LevelPassedCanvas() const { return levelPassedCanvas.Get(); }
    FrameworkUI::UIBaseCanvas* LevelFailedCanvas() const { return levelFailedCanvas.Get(); }
    FrameworkUI::UIBaseCanvas* ShopCanvas() const { return shopCanvas.Get(); }
    // The settings popup; null when the scene has none.
    FrameworkUI::UIBaseCanvas* SettingsCanvas() const { return settingsCanvas.Get(); }

    // The level fires the player's rocket (the gameplay screen's rocket button).
    void RocketFire();
    // Shows the shop screen.
    void ShowShop();
    // Shows the settings popup; does nothing in a scene without one.
    void ShowSettings();
    // Ends all running tweens and loads the scene of the current level's type at the end of the frame.
    void ClickRestartSceneButtonHandler();

protected:
    // Looks the five screens up by name, a missing one logged as an error naming it, and the optional
    // settings popup.
    virtual void Initialize();

    void OnEnable() override;
    void OnDisable() override;
    void FirstFrame() override;

    engine::Ref<Kestrion::GameManager> gameManager;
    engine::Ref<FrameworkUI::UIBaseCanvas> gameplayCanvas;
    engine::Ref<FrameworkUI::UIBaseCanvas> mainMenuCanvas;
    engine::Ref<FrameworkUI::UIBaseCanvas> levelPassedCanvas;
    engine::Ref<FrameworkUI::UIBaseCanvas> levelFailedCanvas;
    engine::Ref<FrameworkUI::UIBaseCanvas> shopCanvas;
    engine::Ref<FrameworkUI::UIBaseCanvas> settingsCanvas;

private:
    engine::Ref<FrameworkUI::UIBaseCanvas> FindScreen(const char* name) const;
    void ShowLevelCompleted();

    void GameManager_OnLevelStarted(engine::Object* sender, const engine::EventArgs& e);
    void GameManager_OnLevelCompleted(engine::Object* sender, const engine::EventArgs& e);
    void GameManager_OnLevelFailed(engine::Object* sender, const engine::EventArgs& e);
};

} // namespace Orvanta::Kestrion
