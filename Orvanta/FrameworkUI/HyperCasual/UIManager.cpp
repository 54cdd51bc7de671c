/*
 * Finds the game's stock screens by name and opens the settings screen on request. FirstFrame runs
 * Initialize, which fills the references that the accessors and ShowSettings read.
 */
#include "Orvanta/FrameworkUI/HyperCasual/UIManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"

namespace Orvanta::FrameworkUI::HyperCasual {

UIManager::UIManager() {
    SetTicks(false, false);
}

void UIManager::Describe(engine::Fields& f) {
    UIBaseManager::Describe(f);
    f("mainMenuCanvas", mainMenuCanvas);
    f("levelFailedCanvas", levelFailedCanvas);
    f("levelPassedCanvas", levelPassedCanvas);
    f("bonusGiftCanvas", bonusGiftCanvas);
    f("settingsCanvas", settingsCanvas);
    f.Method("ShowSettings", &UIManager::ShowSettings);
}

// Overwrites the authored references, even with an empty result when a name is not found. An
// override that skips this version keeps the authored ones.
void UIManager::Initialize() {
    mainMenuCanvas = GetScreenByName(kMainMenuCanvasName);
    levelFailedCanvas = GetScreenByName(kLevelFailedCanvasName);
    levelPassedCanvas = GetScreenByName(kLevelPassedCanvasName);
    bonusGiftCanvas = GetScreenByName(kBonusGiftCanvasName);
    settingsCanvas = GetScreenByName(kSettingsCanvasName);
}

void UIManager::FirstFrame() {
    Initialize();
}

void UIManager::ShowSettings() {
    // Called before the first frame, this uses the authored reference; the error then means that
    // none was set.
    if (UIBaseCanvas* settings = settingsCanvas.Get())
        settings->Show();
    else
        engine::Log::Error(std::string("UIManager on '") + sceneObject().name() + "': no screen named '" +
                           kSettingsCanvasName + "'; settings cannot be shown");
}

} // namespace Orvanta::FrameworkUI::HyperCasual
