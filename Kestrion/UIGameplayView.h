#pragma once
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include <array>

namespace engine {
class Image;
}

namespace Orvanta::Kestrion {

class UIManager;

// The gameplay screen on "GameplayCanvas". While its object is active (from the start of its showing
// to the end of its hiding) each enemy death pays a random reward from kKillRewards, shown as "+N"
// rising from the enemy, with coins flying from it to the counter (UICoinParticles on the UI's
// manager, when there is one), and every physics tick the aim marker follows the player's weapon: 50 units
// ahead of the muzzle, projected through the player's camera onto the view's parent rectangle, red
// while the weapon's aim rests on an enemy, hidden while the craft is not active.
class UIGameplayView : public FrameworkUI::UIBaseView {
public:
    static constexpr std::array<int, 4> kKillRewards{5, 10, 15, 20};
    static constexpr float kAimDistance = 50;
    static constexpr engine::Color kAimCaptureColor{0.9f, 0.1f, 0.1f, 1};

    void Describe(engine::Fields& f) override;

    // The base view's set-up, then the game's UIManager of the owning screen.
    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

    // The rocket button: the level fires the player's rocket.
    void ClickRocketButtonHandler();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void PhysicsTick() override;

    engine::Ref<engine::Image> aim;
    engine::Ref<UIManager> uiManager;

private:
    void UpdateAim();
    void EnemyManager_OnDie(engine::Object* sender, const engine::EventArgs& e);
    // The picture of the reward: coins fly from the enemy to the counter, when the UI has them.
    void FlyCoins(const engine::Component* enemy) const;
};

} // namespace Orvanta::Kestrion
