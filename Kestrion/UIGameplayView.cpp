/*
 * Runs the screen shown during play: it keeps the aim marker where the active weapon points,
 * passes the rocket button on and rewards kills. Initialize stores the UI manager, through which
 * the craft, the UI camera and the coin particles are reached; without it the marker is hidden and
 * the button does nothing. Deaths are heard only while the view is enabled. Each one shows an
 * amount, pays it and then asks for a coin flight.
 */
#include "Kestrion/UIGameplayView.h"
#include "Kestrion/App.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UICoinParticles.h"
#include "Kestrion/UIHappyText.h"
#include "Kestrion/UIManager.h"
#include "Kestrion/Weapon.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LayoutUtility.h"
#include <charconv>
#include <string_view>

namespace Orvanta::Kestrion {

namespace {

// The craft of the level being played; null while the scene has none.
PlayerManager* CurrentPlayer(const UIManager* uiManager) {
    const Kestrion::Level* level = uiManager ? uiManager->CurrentLevel() : nullptr;
    return level ? level->PlayerManager() : nullptr;
}

} // namespace

void UIGameplayView::Describe(engine::Fields& f) {
    UIBaseView::Describe(f);
    f("aim", aim);
    f.Method("ClickRocketButtonHandler", &UIGameplayView::ClickRocketButtonHandler);
}

void UIGameplayView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    UIBaseView::Initialize(uiCanvas);
    uiManager = UIManager::Of(*this);
}

void UIGameplayView::ClickRocketButtonHandler() {
    if (UIManager* manager = uiManager.Get()) manager->RocketFire();
}

void UIGameplayView::OnEnable() {
    EnemyManager::OnDie.Add<&UIGameplayView::EnemyManager_OnDie>(this);
}

void UIGameplayView::OnDisable() {
    EnemyManager::OnDie.Remove<&UIGameplayView::EnemyManager_OnDie>(this);
}

void UIGameplayView::PhysicsTick() {
    UpdateAim();
}

void UIGameplayView::EnemyManager_OnDie(engine::Object* sender, const engine::EventArgs&) {
    // Drawn once and used for both the text and the payment, so the number shown is the number
    // paid.
    const int amount = kKillRewards[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    const auto* enemy = dynamic_cast<const engine::Component*>(sender);
    if (::UIHappyText* happyText = ::UIHappyText::instance.Get(); happyText && enemy) {
        char text[8] = {'+'};
        // Writing starts after the plus sign, so 25 becomes "+25" with length 3. No terminator is
        // written, hence the length taken from the end pointer.
        const auto written = std::to_chars(text + 1, text + sizeof text, amount);
        happyText->PlaceText(enemy->transform().position(), false,
                             std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
    }
    // Paid even when there is no text to show or the sender is not a component; only the visual
    // effects depend on those.
    App::AddCoins(amount);
    FlyCoins(enemy);
}

void UIGameplayView::FlyCoins(const engine::Component* enemy) const {
    const UIManager* manager = uiManager.Get();
    // The cast gives null when the manager has no particles or another kind of them, and then no
    // coins fly.
    auto* coins = manager ? dynamic_cast<UICoinParticles*>(manager->ParticlesManager()) : nullptr;
    if (coins && enemy) coins->FlyCoins(enemy->transform().position());
}

void UIGameplayView::UpdateAim() {
    engine::Image* marker = aim.Get();
    if (!marker) return;
    const PlayerManager* player = CurrentPlayer(uiManager.Get());
    if (!player || !player->IsActive()) {
        marker->sceneObject().SetActive(false);
        return;
    }
    marker->sceneObject().SetActive(true);

    const Weapon* weapon = player->ActiveWeapon();
    const engine::Transform* muzzle = weapon ? weapon->SpawnBulletTransform() : nullptr;
    const engine::Camera* camera = player->Camera();
    const engine::SceneObject* parent = sceneObject().parent();
    // The aim point is converted within the rectangle of this view's parent, so the marker's
    // anchored position must be measured in that same frame.
    const auto* parentRect = parent ? dynamic_cast<const engine::LayoutRect*>(&parent->transform()) : nullptr;
    engine::LayoutRect* markerRect = marker->rectTransform();
    if (muzzle && camera && parentRect && markerRect) {
        // Takes a point at a fixed distance ahead of the muzzle, not a hit. Muzzle and camera can
        // stand apart, so the distance affects where the marker appears.
        const engine::Vector3 aimPoint = muzzle->position() + muzzle->forward() * kAimDistance;
        const engine::Vector3 screenPoint = camera->WorldToScreenPoint(aimPoint);
        engine::Vector2 localPoint;
        // uiManager needs no null check here, because CurrentPlayer finds a craft only through a
        // manager.
        if (engine::LayoutUtility::ScreenPointToLocalPointInRectangle(
                *parentRect, {screenPoint.x, screenPoint.y}, uiManager->UICamera(), localPoint))
            markerRect->SetAnchoredPosition(localPoint);
    }
    // Runs even when the marker could not be placed, and a missing weapon gives white.
    marker->SetColor(weapon && weapon->IsAimCapture() ? kAimCaptureColor : engine::Color::white());
}

} // namespace Orvanta::Kestrion
