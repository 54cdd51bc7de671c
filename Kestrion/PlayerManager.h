#pragma once
#include "Kestrion/Weapon.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include <functional>

namespace engine {
class Camera;
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace engine

namespace Orvanta::Waypoint {
class WaypointSimpleAgent;
}

namespace Orvanta::Kestrion {

// The player's craft: its path agent, body, two weapons (machine gun, rocket gun), camera rig,
// health and death. The level initialises, activates and deactivates it and listens to OnDie; the
// touch input turns the active weapon and runs Co_Shot while the finger is down.
//
// The weapons must be direct children of the craft's object: bullets whose weapon's parent is the
// craft pass through it.
class PlayerManager : public engine::Component {
public:
    static constexpr float kFastSpeed = 15;
    static constexpr float kHitFxSeconds = 2;
    static constexpr float kRateOnFireFactor = 0.92f;
    static constexpr float kMinimumCooldown = 0.05f;
    static constexpr float kHealthPerLevel = 10;

    // `cooldown` × 0.92^level, never below 0.05 s (nor above `cooldown`); level ≤ 0 keeps it.
    static float CooldownWithUpgrades(float cooldown, int rateOnFireLevel);
    // `maxHealth` + 10 per level (negative levels count as 0).
    static float MaxHealthWithUpgrades(float maxHealth, int healthLevel);

    void Describe(engine::Fields& f) override;

    // Arms both weapons from the authored damages and cooldowns, with the shop upgrades applied:
    // machine-gun cooldown × 0.92^App::RateOnFire() (never below 0.05 s) and maxHealth + 10 per
    // App::Health() level. Finds the camera under rootCameraTransform and shows the machine gun.
    // Called once by the level before play.
    void Initialize();
    // Full health, active, agent playing.
    void Activate();
    // Inactive; the agent stops only when `stopAgent`.
    void Deactivate(bool stopAgent);
    // Once only: stops the agent and the touch input, hands the body to physics, explodes, throws the
    // body and raises OnDie. Later calls do nothing.
    void Die();
    // The agent's speed ← kFastSpeed / movementSpeed.
    void FastMovement();
    void DefaultMovement();
    // Passes the aiming angles (degrees) to the active weapon, if any (see Weapon::UpdateRotation).
    void UpdateWeaponRotation(float yaw, float pitch);
    // The rocket gun fires at `target`, whichever weapon is active.
    void RocketFire(engine::Transform& target);

    // The firing routine, run by the touch input while the finger is down: waits the active
    // weapon's Cooldown (read afresh each time, game time), then fires its straight shot, and again.
    // Stopping it drops the pending shot, so a press shorter than one cooldown fires nothing.
    engine::Routine Co_Shot();
    // Flies straight ahead at `originSpeed` units per second for `duration` seconds, starting on the
    // next frame, then calls `callback` if set (at once when `duration` ≤ 0).
    engine::Routine Co_MoveToForward(float duration, float originSpeed, std::function<void()> callback);

    // Raised once, by Die; sender is the craft, arguments empty.
    engine::EventHandler<> OnDie;

    engine::Transform* RootCameraTransform() const { return rootCameraTransform.Get(); }
    Waypoint::WaypointSimpleAgent* Agent() const { return agent.Get(); }
    Weapon* ActiveWeapon() const { return activeWeapon.Get(); }
    engine::Camera* Camera() const { return camera.Get(); }
    bool IsDie() const { return isDie; }
    bool IsActive() const { return isActive; }
    float Health() const { return health; }
    // The authored maxHealth; Activate fills health to it plus the shop's health upgrades.
    float MaxHealth() const { return maxHealth; }
    float EffectiveMaxHealth() const { return effectiveMaxHealth; }
    float MovementSpeed() const { return movementSpeed; }
    Weapon* MachineGun() const { return machineGun.Get(); }
    Weapon* RocketGun() const { return rocketGun.Get(); }
    // The guns' cooldowns as Initialize sets them (upgrades applied).
    float MachineGunCooldown() const;
    float RocketGunCooldown() const { return rocketGunCooldown; }
    engine::ParticleSystem* ExplosionFxPrefab() const { return explosionFxPrefab.Get(); }
    engine::ParticleSystem* HitFxPrefab() const { return hitFxPrefab.Get(); }

protected:
    // Hides both weapons, makes `weapon` the active one and shows it.
    virtual void SetActiveWeapon(Weapon* weapon);
    void ActivateMachineGun();
    void ActivateRocketGun();

    void OnTriggerContact(engine::Collider& other) override;

    engine::Ref<Weapon> activeWeapon;
    engine::Ref<engine::Camera> camera;

private:
    engine::Ref<engine::Transform> rootCameraTransform;
    engine::Ref<Waypoint::WaypointSimpleAgent> agent;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<Weapon> machineGun;
    engine::Ref<Weapon> rocketGun;
    float maxHealth = 100;
    float movementSpeed = 1;
    float machineGunBulletDamage = 10;
    float machineGunCooldown = 0.2f;
    float rocketGunBulletDamage = 100;
    float rocketGunCooldown = 1;
    engine::Ref<engine::ParticleSystem> explosionFxPrefab;
    engine::Ref<engine::ParticleSystem> hitFxPrefab;

    float effectiveMaxHealth = 100;
    float health = 100;
    bool isDie = false;
    bool isActive = false;
};

} // namespace Orvanta::Kestrion
