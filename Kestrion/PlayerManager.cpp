/*
 * Runs a craft from set-up to death: it applies upgrades, follows its path through the waypoint
 * agent, aims, fires and takes hits. Initialize has to come before Activate, since it computes the
 * effectiveMaxHealth that Activate copies into health. Aiming and the Co_Shot routine both go
 * through activeWeapon, so SetActiveWeapon redirects them without restarting anything. Die shuts
 * down input and movement, hands the body to physics and then raises OnDie.
 */
#include "Kestrion/PlayerManager.h"
#include "Kestrion/App.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/ObjectPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include <algorithm>
#include <cmath>

namespace Orvanta::Kestrion {

namespace {

// The first camera on `object` or its descendants marked active, whether or not an ancestor is
// inactive: a craft hidden while it waits for its turn still finds its camera.
engine::Camera* FindCamera(const engine::SceneObject& object) {
    // The object itself is tested before its children, and the search goes depth first, so a
    // camera nearer the root of a branch wins.
    if (engine::Camera* found = object.GetComponent<engine::Camera>()) return found;
    for (const auto& child : object.children())
        if (child->activeSelf())
            if (engine::Camera* found = FindCamera(*child)) return found;
    return nullptr;
}

void SetWeaponShown(Weapon* weapon, bool shown) {
    if (weapon) weapon->sceneObject().SetActive(shown);
}

} // namespace

float PlayerManager::CooldownWithUpgrades(float cooldown, int rateOnFireLevel) {
    if (rateOnFireLevel <= 0) return cooldown;
    // The factor applies once per level, so level 2 multiplies the authored cooldown by it twice.
    const float shortened = cooldown * std::pow(kRateOnFireFactor, static_cast<float>(rateOnFireLevel));
    // The floor limits what upgrades do; a cooldown authored shorter stays as authored.
    return std::min(cooldown, std::max(kMinimumCooldown, shortened));
}

float PlayerManager::MaxHealthWithUpgrades(float maxHealth, int healthLevel) {
    // A negative level counts as 0, so upgrades cannot lower the authored health.
    return maxHealth + kHealthPerLevel * static_cast<float>(std::max(0, healthLevel));
}

void PlayerManager::Describe(engine::Fields& f) {
    f("rootCameraTransform", rootCameraTransform);
    f("agent", agent);
    f("rb", rb);
    f("machineGun", machineGun);
    f("rocketGun", rocketGun);
    f("maxHealth", maxHealth);
    f("movementSpeed", movementSpeed);
    f("machineGunBulletDamage", machineGunBulletDamage);
    f("machineGunCooldown", machineGunCooldown);
    f("rocketGunBulletDamage", rocketGunBulletDamage);
    f("rocketGunCooldown", rocketGunCooldown);
    f("explosionFxPrefab", explosionFxPrefab);
    f("hitFxPrefab", hitFxPrefab);
    f.Method("ActivateMachineGun", &PlayerManager::ActivateMachineGun);
    f.Method("ActivateRocketGun", &PlayerManager::ActivateRocketGun);
}

float PlayerManager::MachineGunCooldown() const {
    return CooldownWithUpgrades(machineGunCooldown, App::RateOnFire());
}

// Pushes the authored and upgraded values into the agent and the weapons. Upgrade levels are read
// here, so a later change reaches the gun's cooldown and the maximum health only through another
// call.
void PlayerManager::Initialize() {
    if (auto* a = agent.Get()) a->SetOriginSpeed(movementSpeed);
    if (Weapon* gun = machineGun.Get()) {
        gun->SetBulletDamage(machineGunBulletDamage);
        gun->SetCooldown(MachineGunCooldown());
    }
    if (Weapon* gun = rocketGun.Get()) {
        gun->SetBulletDamage(rocketGunBulletDamage);
        gun->SetCooldown(rocketGunCooldown);
    }
    effectiveMaxHealth = MaxHealthWithUpgrades(maxHealth, App::Health());
    // Without a camera root, or with no active camera under it, `camera` is null.
    camera = rootCameraTransform ? FindCamera(rootCameraTransform->sceneObject()) : nullptr;
    SetActiveWeapon(machineGun.Get());
}

void PlayerManager::Activate() {
    isActive = true;
    health = effectiveMaxHealth;
    if (auto* a = agent.Get()) a->Play();
}

void PlayerManager::Deactivate(bool stopAgent) {
    // With stopAgent false the craft becomes inactive but its agent is left running.
    isActive = false;
    if (auto* a = agent.Get(); a && stopAgent) a->Stop();
}

void PlayerManager::Die() {
    // Set before anything else, so that a second hit or a call made from an OnDie handler cannot
    // repeat the explosion and the event.
    if (isDie) return;
    isDie = true;
    Deactivate(true);
    // Disabling the handler ends the current drag, and with it the Co_Shot routine that the drag
    // started.
    if (auto* input = GetComponent<PlayerInputHandler>()) input->SetEnabled(false);
    engine::Rigidbody* body = rb.Get();
    // Must precede the force and torque below, because a kinematic body does not respond to them.
    if (body) body->SetIsKinematic(false);
    Bullet::PlayPooledEffect(explosionFxPrefab.Get(), transform().position() + engine::Vector3(0, 1, 0));
    if (body) {
        body->AddForce(transform().forward() * 2, engine::ForceMode::VelocityChange);
        body->AddRelativeTorque(engine::Vector3(0.2f, 0, 1), engine::ForceMode::VelocityChange);
    }
    // Raised last, so listeners find the craft already stopped and marked dead.
    OnDie(this, engine::EventArgs::Empty);
}

void PlayerManager::FastMovement() {
    if (auto* a = agent.Get()) a->SetOriginSpeed(kFastSpeed);
}

void PlayerManager::DefaultMovement() {
    if (auto* a = agent.Get()) a->SetOriginSpeed(movementSpeed);
}

void PlayerManager::SetActiveWeapon(Weapon* weapon) {
    // Both guns are hidden first, so at most one of them shows whichever was active before. A null
    // weapon leaves both hidden and nothing to aim or fire.
    SetWeaponShown(machineGun.Get(), false);
    SetWeaponShown(rocketGun.Get(), false);
    activeWeapon = weapon;
    SetWeaponShown(weapon, true);
}

void PlayerManager::ActivateMachineGun() {
    SetActiveWeapon(machineGun.Get());
}

void PlayerManager::ActivateRocketGun() {
    SetActiveWeapon(rocketGun.Get());
}

void PlayerManager::UpdateWeaponRotation(float yaw, float pitch) {
    if (Weapon* weapon = activeWeapon.Get()) weapon->UpdateRotation(yaw, pitch);
}

// Fires the rocket gun at a target whether or not it is the active weapon.
void PlayerManager::RocketFire(engine::Transform& target) {
    if (Weapon* gun = rocketGun.Get()) gun->Shot(target);
}

void PlayerManager::OnTriggerContact(engine::Collider& other) {
    Bullet* bullet = Bullet::FromCollider(other);
    if (!bullet) return;
    // The craft's own bullets pass through it.
    if (const Weapon* firedBy = bullet->Weapon(); firedBy && firedBy->transform().parent() == &transform())
        return;
    // The effect is placed before Kill, while the bullet is still at the point of impact.
    Bullet::PlayPooledEffect(hitFxPrefab.Get(), bullet->transform().position(), kHitFxSeconds);
    bullet->Kill();
    if (health <= 0) Die();
}

engine::Routine PlayerManager::Co_Shot() {
    // Never finishes by itself; whoever started it has to stop it. Each round waits first and
    // fires after, so a drag shorter than one cooldown fires nothing.
    while (true) {
        // No weapon yet: look again next frame rather than read a missing weapon's cooldown.
        while (!activeWeapon) {
            co_await engine::NextFrame{};
        }
        const float cooldown = activeWeapon->Cooldown();
        co_await engine::WaitForSeconds{cooldown};
        // The weapon is fetched again because it may have been switched or removed during the
        // wait. After a switch, the first shot comes from the new weapon but at the old one's
        // cooldown.
        if (Weapon* weapon = activeWeapon.Get()) weapon->Shot();
    }
}

engine::Routine PlayerManager::Co_MoveToForward(float duration, float originSpeed,
                                                std::function<void()> callback) {
    float elapsed = 0;
    // Whole frames are applied, so the move can run past `duration`: for 1 second at 0.3 seconds a
    // frame it takes 4 steps and covers 1.2 seconds of travel. A duration of 0 moves nothing and
    // goes straight to the callback.
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        // The direction is read anew each frame, so the path bends if the craft turns meanwhile.
        engine::Transform& self = transform();
        self.TranslateWorld(self.forward() * (originSpeed * dt));
        elapsed += dt;
    }
    if (callback) callback();
}

} // namespace Orvanta::Kestrion
