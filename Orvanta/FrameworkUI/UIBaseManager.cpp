/*
 * Sets up the whole UI at wake and afterwards answers lookups by screen name. Screens are
 * collected and initialised first, then buttons, and both lists hold Refs because that
 * initialisation can delete objects. A lookup made before wake finds an empty list and returns
 * null.
 */
#include "Orvanta/FrameworkUI/UIBaseManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseParticles.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/scene/Camera.h"

namespace Orvanta::FrameworkUI {

void UIBaseManager::Describe(engine::Fields& f) {
    f("uiCamera", uiCamera);
}

void UIBaseManager::Wake() {
    particlesManager = GetComponent<UIBaseParticles>();

    std::vector<UIBaseCanvas*> found;
    sceneObject().GetComponentsInChildren(found, true);
    screens.assign(found.begin(), found.end());
    // Initialising runs game code; a screen or button it deleted reads null and is skipped.
    for (const engine::Ref<UIBaseCanvas>& screen : screens)
        if (UIBaseCanvas* s = screen.Get()) s->Initialize(*this);

    // The search runs after the screens are initialised, so it sees the hierarchy as they left it.
    // A button whose own wake hook has already run returns from Initialize at once.
    std::vector<UIButton*> buttons;
    sceneObject().GetComponentsInChildren(buttons, true);
    std::vector<engine::Ref<UIButton>> buttonRefs(buttons.begin(), buttons.end());
    for (const engine::Ref<UIButton>& button : buttonRefs)
        if (UIButton* b = button.Get()) b->Initialize();
}

UIBaseCanvas* UIBaseManager::GetScreenByName(std::string_view name) const {
    for (const engine::Ref<UIBaseCanvas>& screen : screens) {
        UIBaseCanvas* s = screen.Get();
        if (s && s->sceneObject().name() == name) return s;
    }
    return nullptr;
}

} // namespace Orvanta::FrameworkUI
