/*
 * Switches the game's screens in answer to level events and button calls. FirstFrame looks the
 * screens up and shows the menu; after that the event handlers show and hide them through the
 * null-tolerant helpers. Views reach this manager with Of, and the level through CurrentLevel. The
 * title functions are static and need no manager, only the current level index and the language.
 */
#include "Kestrion/UIManager.h"
#include "Kestrion/App.h"
#include "Kestrion/GameManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

namespace {

// A screen the scene lacks was reported when it was looked up; showing or hiding it does nothing.
void ShowScreen(FrameworkUI::UIBaseCanvas* screen) {
    if (screen) screen->Show();
}

void HideScreen(FrameworkUI::UIBaseCanvas* screen) {
    if (screen) screen->Hide();
}

} // namespace

UIManager::UIManager() {
    SetTicks(false, false);
}

void UIManager::Describe(engine::Fields& f) {
    UIBaseManager::Describe(f);
    f("gameManager", gameManager);
    f.Method("RocketFire", &UIManager::RocketFire);
    f.Method("ShowShop", &UIManager::ShowShop);
    f.Method("ShowSettings", &UIManager::ShowSettings);
    f.Method("ClickRestartSceneButtonHandler", &UIManager::ClickRestartSceneButtonHandler);
}

std::string UIManager::LevelTitle(int levelIndex) {
    // Widened before the addition, so the largest int index does not overflow.
    const long long number = static_cast<long long>(levelIndex) + 1;
    return std::string(Lang::Localizer::GetText("level", "LEVEL")) + (number < 10 ? " 0" : " ") +
           std::to_string(number);
}

void UIManager::ShowLevelTitle(engine::RichLabel* label) {
    if (label) label->SetText(LevelTitle(App::CurrentLevelIndex()));
}

UIManager* UIManager::Of(const FrameworkUI::UIBaseView& view) {
    // The cast gives null both for a manager of another type and for no manager at all, so one
    // test covers the two cases.
    auto* manager = dynamic_cast<UIManager*>(view.BaseManager());
    if (!manager)
        engine::Log::Error("'" + view.sceneObject().name() +
                           "': the screen manager above this view is not the game's UIManager");
    return manager;
}

engine::Ref<FrameworkUI::UIBaseCanvas> UIManager::FindScreen(const char* name) const {
    FrameworkUI::UIBaseCanvas* screen = GetScreenByName(name);
    if (!screen)
        engine::Log::Error(std::string("UIManager on '") + sceneObject().name() + "': no screen named '" +
                           name + "' below it; that screen will not be shown");
    return screen;
}

void UIManager::Initialize() {
    gameplayCanvas = FindScreen(kGameplayCanvasName);
    mainMenuCanvas = FindScreen(kMainMenuCanvasName);
    levelPassedCanvas = FindScreen(kLevelCompletedCanvasName);
    levelFailedCanvas = FindScreen(kLevelFailedCanvasName);
    shopCanvas = FindScreen(kShopCanvasName);
    // Looked up without FindScreen because this popup is optional: its absence must not be logged
    // as an error.
    settingsCanvas = GetScreenByName(kSettingsCanvasName);
}

void UIManager::OnEnable() {
    GameManager::OnLevelStarted.Add<&UIManager::GameManager_OnLevelStarted>(this);
    GameManager::OnLevelCompleted.Add<&UIManager::GameManager_OnLevelCompleted>(this);
    GameManager::OnLevelFailed.Add<&UIManager::GameManager_OnLevelFailed>(this);
}

// Mirrors OnEnable: each handler added there needs its removal here, or a disabled manager would
// go on switching screens.
void UIManager::OnDisable() {
    GameManager::OnLevelStarted.Remove<&UIManager::GameManager_OnLevelStarted>(this);
    GameManager::OnLevelCompleted.Remove<&UIManager::GameManager_OnLevelCompleted>(this);
    GameManager::OnLevelFailed.Remove<&UIManager::GameManager_OnLevelFailed>(this);
}

void UIManager::FirstFrame() {
    // Must come first: until it has run MainMenuCanvas() is null, and ShowScreen would silently
    // show nothing.
    Initialize();
    ShowScreen(MainMenuCanvas());
}

void UIManager::RocketFire() {
    // Inside this class the plain name GameManager finds the accessor, so the type is written with
    // its namespace.
    if (Kestrion::GameManager* manager = GameManager())
        manager->RocketFire();
    else
        engine::Log::Error("UIManager: no game manager is set, so the rocket cannot fire");
}

void UIManager::ShowShop() {
    ShowScreen(ShopCanvas());
}

void UIManager::ShowSettings() {
    ShowScreen(SettingsCanvas());
}

void UIManager::ClickRestartSceneButtonHandler() {
    App::ReloadGameScene();
}

void UIManager::GameManager_OnLevelStarted(engine::Object*, const engine::EventArgs&) {
    ShowScreen(GameplayCanvas());
    HideScreen(MainMenuCanvas());
}

void UIManager::GameManager_OnLevelCompleted(engine::Object*, const engine::EventArgs&) {
    // Saved at once, not after the delay, so a reload that cancels the pending screen does not
    // lose the progress.
    App::SaveData();
    // A tween, so a scene reload (which kills every tween) cancels it; linked to this manager so a
    // scene change by any other path ends it too.
    engine::Tween::DelayedCall(kCompletedScreenDelay, [this] { ShowLevelCompleted(); })
        .SetTarget(this)
        .SetName("UIManager completed screen");
}

void UIManager::ShowLevelCompleted() {
    HideScreen(GameplayCanvas());
    ShowScreen(LevelPassedCanvas());
}

void UIManager::GameManager_OnLevelFailed(engine::Object*, const engine::EventArgs&) {
    App::SaveData();
    // No delay here, unlike on completion: both screens change within the event itself.
    HideScreen(GameplayCanvas());
    ShowScreen(LevelFailedCanvas());
}

Kestrion::Level* UIManager::CurrentLevel() const {
    const Kestrion::GameManager* game = gameManager.Get();
    // Null either way, without a game manager or without a level, so callers need a single test.
    return game ? game->Level() : nullptr;
}

} // namespace Orvanta::Kestrion
