/*
 * Wobbles the camera rig's local position when an enemy dies, then puts it back at rest. Wake
 * records the rest position, and every offset is added to that rather than to the current
 * position, so shakes do not drift. While enabled it listens to EnemyManager::OnDie, whose handler
 * turns distance into a strength for Shake; a tween then calls Apply with the share of the shake
 * that is left.
 */
#include "Kestrion/CameraShake.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameSettings.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"
#include <algorithm>
#include <cmath>

namespace Orvanta::Kestrion {

void CameraShake::Describe(engine::Fields& f) {
    f("amplitude", amplitude);
    f("duration", duration);
    f("nearDistance", nearDistance);
}

void CameraShake::Wake() {
    restPosition = transform().localPosition();
}

void CameraShake::OnEnable() {
    EnemyManager::OnDie.Add<&CameraShake::EnemyManager_OnDie>(this);
}

void CameraShake::OnDisable() {
    EnemyManager::OnDie.Remove<&CameraShake::EnemyManager_OnDie>(this);
    shake.Kill();
    transform().SetLocalPosition(restPosition);
}

void CameraShake::EnemyManager_OnDie(engine::Object* sender, const engine::EventArgs&) {
    auto* enemy = dynamic_cast<engine::Component*>(sender);
    const float distance = enemy ? (enemy->transform().position() - transform().position()).Magnitude() : 0;
    // With nearDistance 40, a death 80 units away shakes at 0.5 and one within 40 at full
    // strength. A sender that is not a component counts as distance 0.
    Shake(distance > nearDistance ? nearDistance / distance : 1);
}

void CameraShake::Shake(float value) {
    if (!GameSettings::CameraShake() || !(value > 0)) return;
    // A second explosion during a shake shakes at least as hard, from the start.
    strength = std::min(1.0f, shake.IsActive() ? std::max(strength, value) : value);
    shake.Kill();
    shake = engine::Tween::Float(
                this, [] { return 1.0f; }, [this](float left) { Apply(left); }, 0.0f, duration)
                .SetEase(engine::Ease::Linear);
    shake.OnComplete([this] { transform().SetLocalPosition(restPosition); });
}

void CameraShake::Apply(float left) {
    const float t = (1 - left) * duration;
    // Two unrelated frequencies, so the wobble does not read as a straight line.
    const float reach = amplitude * strength * left * left;
    transform().SetLocalPosition(restPosition +
                                 engine::Vector3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), 0) * reach);
}

} // namespace Orvanta::Kestrion
