#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Orvanta::Kestrion {

class Bullet;

// A gun of the player's craft or of an enemy. Each shot takes a copy of `bulletPrefab` from the
// object pool at the muzzle (`spawnBulletTransform`), kicks the barrel back, plays `shotFx` and the
// clip of `shotSound`.
// The weapon enforces no cooldown: its owner's firing routine waits `Cooldown` between shots.
//
// Every physics tick it casts a ray from the muzzle along its forward, up to 400 units, against the
// "Enemy" layer only; IsAimCapture tells whether that ray hit anything. Guns whose aim nobody shows
// (the enemies') switch the ray off with SetTracksAim(false).
class Weapon : public engine::Component {
public:
    static constexpr float kAimDistance = 400;
    static constexpr float kKickbackDistance = 0.01f;
    static constexpr float kKickbackHalfSeconds = 0.04f;

    void Describe(engine::Fields& f) override;

    // Sets the local Euler angles to (yaw, pitch, 0) degrees: `yaw` turns about the local X axis
    // (tilt), `pitch` about the local Y axis (swing), no roll.
    void UpdateRotation(float yaw, float pitch);
    // Fires a bullet that flies at `target` (the homing or the firing-angle flight, by the bullet).
    void Shot(engine::Transform& target);
    // Fires a bullet straight along the muzzle's forward direction.
    void Shot();

    engine::Transform* SpawnBulletTransform() const { return spawnBulletTransform.Get(); }
    Bullet* BulletPrefab() const { return bulletPrefab.Get(); }
    // Whether the last aim ray rested on an enemy; false while the aim is not tracked.
    bool IsAimCapture() const { return isAimCapture; }
    bool TracksAim() const { return tracksAim; }
    void SetTracksAim(bool value) {
        tracksAim = value;
        if (!value) isAimCapture = false;
    }
    // Damage given to each bullet fired; set by the owner.
    float BulletDamage() const { return bulletDamage; }
    void SetBulletDamage(float value) { bulletDamage = value; }
    // Seconds between shots, read by the owner's firing routine.
    float Cooldown() const { return cooldown; }
    void SetCooldown(float value) { cooldown = value; }

protected:
    void Wake() override;
    void PhysicsTick() override;
    void OnDestroy() override;

private:
    // Spawns a bullet at the muzzle facing its forward; nullptr (logged) when it cannot.
    Bullet* SpawnBullet(engine::Vector3 muzzleForward);
    void PlayShotFeedback();

    engine::Ref<Bullet> bulletPrefab;
    engine::Ref<engine::Transform> spawnBulletTransform;
    engine::Ref<engine::Transform> barrel;
    engine::Ref<engine::ParticleSystem> shotFx;
    engine::Ref<engine::AudioSource> shotSound;

    engine::Vector3 barrelBasicPosition;
    engine::Sequence shotKickbackSq; // built once in Wake, restarted per shot
    bool isAimCapture = false;
    bool tracksAim = true;
    float bulletDamage = 0;
    float cooldown = 0;
};

} // namespace Orvanta::Kestrion
