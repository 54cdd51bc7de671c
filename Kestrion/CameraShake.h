#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Orvanta::Kestrion {

// On the craft's camera rig: every enemy death shakes the rig a little (a decaying wobble of its local
// position, `amplitude` units at most over `duration` seconds, weaker for explosions farther than
// `nearDistance`), unless the player turned shaking off (GameSettings::CameraShake).
class CameraShake : public engine::Component {
public:
    CameraShake() { SetTicks(false, false); }

    float amplitude = 0.18f;
    float duration = 0.35f;
    float nearDistance = 40;

    // Shakes with `strength` (0..1) of the amplitude.
    void Shake(float strength);
    bool IsShaking() const { return shake.IsActive(); }

    void Describe(engine::Fields& f) override;

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnemyManager_OnDie(engine::Object* sender, const engine::EventArgs& e);
    // Places the rig for `left` (1 → 0) of the shake.
    void Apply(float left);

    engine::Vector3 restPosition;
    float strength = 0;
    engine::Tween shake;
};

} // namespace Orvanta::Kestrion
