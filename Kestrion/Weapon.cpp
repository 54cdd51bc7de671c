/*
 * Fires pooled bullets from a muzzle and tracks whether an enemy lies in the line of aim. Both
 * Shot overloads go through SpawnBullet, which sets pose and damage, then start the bullet's
 * flight and play the feedback; a failed spawn ends the shot before either. Wake must have run for
 * the barrel to kick, since the tween is built there and only restarted per shot.
 */
#include "Kestrion/Weapon.h"
#include "Kestrion/Bullet.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/ObjectPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

namespace Orvanta::Kestrion {

void Weapon::Describe(engine::Fields& f) {
    f("bulletPrefab", bulletPrefab);
    f("spawnBulletTransform", spawnBulletTransform);
    f("barrel", barrel);
    f("shotFx", shotFx);
    f("shotSound", shotSound);
}

void Weapon::Wake() {
    engine::Transform* barrelTransform = barrel.Get();
    if (!barrelTransform) return;
    barrelBasicPosition = barrelTransform->localPosition();
    // The tweens go to absolute heights taken from this rest value, so rapid shots cannot make the
    // barrel drift: a rest z of 0.5 goes to 0.51 and back to 0.5 in 0.08 seconds.
    const float restZ = barrelBasicPosition.z;
    shotKickbackSq = engine::Sequence::Create()
                         .Append(engine::Tween::LocalMoveZ(*barrelTransform, restZ + kKickbackDistance,
                                                           kKickbackHalfSeconds))
                         .Append(engine::Tween::LocalMoveZ(*barrelTransform, restZ, kKickbackHalfSeconds))
                         .SetName("Weapon.Kickback")
                         .SetAutoKill(false)
                         .Pause();
}

void Weapon::OnDestroy() {
    shotKickbackSq.Kill();
}

void Weapon::PhysicsTick() {
    const engine::Transform* muzzle = spawnBulletTransform.Get();
    // Without a muzzle the last aim result stands; SetTracksAim(false) has already cleared it.
    if (!muzzle || !tracksAim) return;
    // Looked up on the first tracked tick and then shared by all weapons.
    static const int enemyMask = engine::LayerMask::GetMask("Enemy");
    isAimCapture = engine::Physics::Raycast(muzzle->position(), muzzle->forward(), kAimDistance, enemyMask);
}

// Sets absolute angles, so repeated calls do not add up: (10, 30) tilts by 10 degrees and swings
// by 30 each time.
void Weapon::UpdateRotation(float yaw, float pitch) {
    transform().SetLocalEulerAngles(engine::Vector3(yaw, pitch, 0));
}

Bullet* Weapon::SpawnBullet(engine::Vector3 muzzleForward) {
    const engine::Transform* muzzle = spawnBulletTransform.Get();
    if (!muzzle || !bulletPrefab) {
        engine::Log::Error("Weapon '" + sceneObject().name() + "' cannot shoot: it has no " +
                           (muzzle ? "bulletPrefab" : "spawnBulletTransform"));
        return nullptr;
    }
    Bullet* bullet = engine::ObjectPool::Spawn(bulletPrefab.Get(), muzzle->position(),
                                               engine::Quaternion::LookRotation(muzzleForward));
    // Set on every spawn, before StartMove, because a pooled bullet may carry the damage of an
    // earlier shot.
    if (bullet) bullet->SetDamage(bulletDamage);
    return bullet;
}

void Weapon::PlayShotFeedback() {
    shotKickbackSq.Restart();
    if (engine::ParticleSystem* fx = shotFx.Get()) fx->Play();
    if (engine::AudioSource* sound = shotSound.Get()) sound->PlayOneShot(sound->clip());
}

void Weapon::Shot(engine::Transform& target) {
    const engine::Transform* muzzle = spawnBulletTransform.Get();
    // The fallback direction never reaches a bullet: without a muzzle SpawnBullet logs the error
    // and returns nullptr.
    Bullet* bullet = SpawnBullet(muzzle ? muzzle->forward() : engine::Vector3::forward());
    if (!bullet) return;
    bullet->StartMove(*this, target);
    PlayShotFeedback();
}

void Weapon::Shot() {
    const engine::Transform* muzzle = spawnBulletTransform.Get();
    const engine::Vector3 forward = muzzle ? muzzle->forward() : engine::Vector3::forward();
    Bullet* bullet = SpawnBullet(forward);
    if (!bullet) return;
    bullet->StartMove(*this, forward);
    PlayShotFeedback();
}

} // namespace Orvanta::Kestrion
