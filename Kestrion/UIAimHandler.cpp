/*
 * Moves an aim marker with the pointer and tints it by the state of the craft's active weapon. The
 * two paths are separate: drag events place the rectangle, while the frame tick colours the image.
 * The events belong to InputManager as a class, so enabling and disabling must add and remove the
 * same three handlers. The first frame stores the resting position that drags are added to and
 * looks up the craft that the tint reads.
 */
#include "Kestrion/UIAimHandler.h"
#include "Kestrion/InputManager.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/Weapon.h"
#include "Orvanta/Helpers.h"
#include "engine/core/Engine.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::Kestrion {

namespace {

// The screen positions, in pixels, that reach the ends of the marker's ranges.
constexpr float kScreenReach = 200;

} // namespace

void UIAimHandler::Describe(engine::Fields& f) {
    f("rectTransform", rectTransform);
    f("aim", aim);
    f("horizontalRange", horizontalRange);
    f("verticalRange", verticalRange);
}

void UIAimHandler::Wake() {
    // When the object's own transform is not a LayoutRect the cast gives null, and drags then move
    // nothing.
    if (!rectTransform) rectTransform = dynamic_cast<engine::LayoutRect*>(&transform());
}

void UIAimHandler::OnEnable() {
    InputManager::OnStartDrag.Add<&UIAimHandler::InputManager_OnStartDrag>(this);
    InputManager::OnDrag.Add<&UIAimHandler::InputManager_OnDrag>(this);
    InputManager::OnEndDrag.Add<&UIAimHandler::InputManager_OnEndDrag>(this);
}

void UIAimHandler::OnDisable() {
    InputManager::OnStartDrag.Remove<&UIAimHandler::InputManager_OnStartDrag>(this);
    InputManager::OnDrag.Remove<&UIAimHandler::InputManager_OnDrag>(this);
    InputManager::OnEndDrag.Remove<&UIAimHandler::InputManager_OnEndDrag>(this);
}

void UIAimHandler::FirstFrame() {
    if (rectTransform) basicOffset = rectTransform->anchoredPosition();
    playerManager = engine::Engine::Get().FindObjectOfType<PlayerManager>();
}

void UIAimHandler::FrameTick() {
    if (!aim) return;
    const PlayerManager* player = playerManager.Get();
    const Weapon* weapon = player ? player->ActiveWeapon() : nullptr;
    aim->SetColor(weapon && weapon->IsAimCapture() ? kCaptureColor : engine::Color::white());
}

void UIAimHandler::InputManager_OnStartDrag(const InputEventArgs&) {}

void UIAimHandler::InputManager_OnDrag(const InputEventArgs& e) {
    if (!rectTransform) return;
    float h = Helpers::ToAnotherSystemValue(e.ScreenPosition.x, -kScreenReach, kScreenReach,
                                            horizontalRange.x, horizontalRange.y);
    // With the default range x = 200 reaches 400, and x = 500 is held at 400 here.
    h = engine::Mathf::Clamp(h, horizontalRange.x, horizontalRange.y);
    // The reach runs from 200 down to -200, so y = 200 gives verticalRange.x and y = -200 gives
    // verticalRange.y.
    float v = Helpers::ToAnotherSystemValue(e.ScreenPosition.y, kScreenReach, -kScreenReach, verticalRange.x,
                                            verticalRange.y);
    v = engine::Mathf::Clamp(v, verticalRange.x, verticalRange.y);
    rectTransform->SetAnchoredPosition(engine::Vector2{h, v} + basicOffset);
}

void UIAimHandler::InputManager_OnEndDrag(const InputEventArgs&) {}

} // namespace Orvanta::Kestrion
