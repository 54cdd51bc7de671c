/*
 * Handles bullet contacts one at a time, keeping no state between them: the collider is resolved
 * to a bullet, which is replaced by a splash.
 */
#include "Kestrion/GroundTrigger.h"
#include "Kestrion/Bullet.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/fx/ParticleSystem.h"

namespace Orvanta::Kestrion {

GroundTrigger::GroundTrigger() {
    SetTicks(false, false);
}

void GroundTrigger::Describe(engine::Fields& f) {
    f("splashFX", splashFX).formerly("waterSplashFX");
}

void GroundTrigger::OnTriggerContact(engine::Collider& other) {
    Bullet* bullet = Bullet::FromCollider(other);
    if (!bullet) return;
    // The splash comes before Kill, so the position is read while the bullet is still at the point
    // of contact.
    Bullet::PlayPooledEffect(splashFX.Get(), bullet->transform().position(), kSplashSeconds);
    bullet->Kill();
}

} // namespace Orvanta::Kestrion
