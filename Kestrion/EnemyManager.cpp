/*
 * Runs an enemy from sleep to death. Initialize stores the level and fills health, Activate starts
 * movement and the Co_Shot routine, and bullet contacts lower health until Die stops both. The
 * isDie flag is a one-way latch: once it is set, Activate and OnTriggerContact return at once.
 * Initialize must come before Activate, because without a level CurrentCraft gives nullptr and the
 * shooting routine ends without a shot.
 */
#include "Kestrion/EnemyManager.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/HitFlash.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/Weapon.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include <algorithm>

namespace Orvanta::Kestrion {

engine::EventHandler<> EnemyManager::OnDie;

void EnemyManager::Describe(engine::Fields& f) {
    f("healthView", healthView);
    f("rb", rb);
    f("animator", animator);
    f("waypointAgent", waypointAgent);
    f("weapons", weapons);
    f("startedScale", startedScale);
    f("defaultModel", defaultModel);
    f("explosionFxPrefab", explosionFxPrefab);
    f("hitFxPrefab", hitFxPrefab);
    f("maxHealth", maxHealth);
    f("movementSpeed", movementSpeed);
    f("machineGunBulletDamage", machineGunBulletDamage);
    f("machineGunCooldownRange", machineGunCooldownRange);
    f("precision", precision);
}

void EnemyManager::Wake() {
    for (const auto& weapon : weapons)
        if (weapon) weapon->SetTracksAim(false);
}

void EnemyManager::Initialize(LevelLink& link) {
    level = &link;
    // LevelLink is not an engine Object itself, so the cast crosses over to the Object side of the
    // implementing class. A level that is no Object leaves this null, and CurrentCraft then
    // reports no craft.
    levelObject = dynamic_cast<engine::Object*>(&link);
    health = maxHealth;
    SetHealthBarShown(false);
    if (startedScale) transform().SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
}

void EnemyManager::Activate() {
    // An enemy listed in two scenario entries is woken twice, perhaps after it died: a dead enemy stays
    // down, and a living one keeps a single shooting routine, the one its death stops.
    if (isDie) return;
    SetHealthBarShown(true);
    if (startedScale) engine::Tween::Scale(transform(), engine::Vector3::one(), kGrowSeconds);
    if (auto* agent = waypointAgent.Get()) {
        agent->SetOriginSpeed(movementSpeed);
        agent->Play();
    }
    // Co_Shot indexes `weapons` without checking its size, so it must not start on an empty list.
    if (weapons.empty()) return;
    for (const auto& weapon : weapons)
        if (weapon) weapon->SetBulletDamage(machineGunBulletDamage);
    // The handle tracks one routine. Without this stop, a second Activate would leave the earlier
    // routine firing beyond the reach of Die and StopShooting.
    StopRoutine(shotRoutine);
    shotRoutine = StartRoutine(Co_Shot(), "EnemyManager.Co_Shot");
}

void EnemyManager::StopShooting() {
    StopRoutine(shotRoutine);
}

PlayerManager* EnemyManager::CurrentCraft() const {
    // The raw `level` pointer does not turn null when the level is destroyed, so levelObject is
    // tested before it is used.
    return level && levelObject ? level->CurrentCraft() : nullptr;
}

engine::Routine EnemyManager::Co_Shot() {
    while (true) {
        const PlayerManager* craft = CurrentCraft();
        if (!craft || craft->IsDie()) co_return;
        Weapon* weapon = weapons[engine::Random::Range(0, static_cast<int>(weapons.size()))].Get();
        const float pause = engine::Random::Range(machineGunCooldownRange.x, machineGunCooldownRange.y);
        co_await engine::WaitForSeconds{pause};
        // With precision 0.2, a draw of 0.15 aims at the craft and a draw of 0.6 fires straight
        // ahead.
        const float r = engine::Random::Value();
        // An empty weapon slot is skipped only after the pause; skipping earlier would let a list
        // of empty slots loop without ever suspending.
        if (!weapon) continue;
        // The craft is read again: it may have changed or gone while the enemy waited.
        if (PlayerManager* target = CurrentCraft(); target && r <= precision)
            weapon->Shot(target->transform());
        else
            weapon->Shot();
    }
}

void EnemyManager::SetHealthBarShown(bool shown) {
    engine::Image* view = healthView.Get();
    if (!view) return;
    // Without a parent, the fill image itself is switched instead.
    engine::Transform* bar = view->transform().parent();
    (bar ? bar->sceneObject() : view->sceneObject()).SetActive(shown);
}

void EnemyManager::OnTriggerContact(engine::Collider& other) {
    if (isDie) return;
    Bullet* bullet = Bullet::FromCollider(other);
    if (!bullet) return;
    // Clamped at both ends: 5 health minus 10 damage gives 0, not -5, and a negative damage cannot
    // lift health above maxHealth.
    health = std::max(0.0f, std::min(health - bullet->Damage(), maxHealth));
    if (engine::Image* view = healthView.Get()) view->SetFillAmount(maxHealth > 0 ? health / maxHealth : 0);
    if (auto* flash = GetComponent<HitFlash>()) flash->Flash();
    Bullet::PlayPooledEffect(hitFxPrefab.Get(), bullet->transform().position(), kHitFxSeconds);
    // The bullet is killed last, after its damage and position have been read.
    if (health <= 0) Die();
    bullet->Kill();
}

void EnemyManager::Die() {
    // Set before anything else, so whatever the steps below trigger already sees a dead enemy and
    // cannot start a second death.
    isDie = true;
    engine::Rigidbody* body = rb.Get();
    // A kinematic body ignores forces, so this must precede the AddForce and AddTorque below.
    if (body) body->SetIsKinematic(false);
    Bullet::PlayPooledEffect(explosionFxPrefab.Get(), transform().position() + engine::Vector3(0, 1, 0));
    StopRoutine(shotRoutine);
    if (auto* agent = waypointAgent.Get()) agent->Stop();
    if (engine::Component* animation = animator.Get()) animation->SetEnabled(false);
    if (body) {
        body->AddForce(transform().forward(), engine::ForceMode::Acceleration);
        body->AddTorque(engine::Vector3(10, engine::Random::Range(-5.0f, 5.0f), 0),
                        engine::ForceMode::Acceleration);
    }
    SetHealthBarShown(false);
    // Raised last: handlers find the shooting routine and path agent stopped and the bar hidden.
    OnDie(this, engine::EventArgs::Empty);
}

} // namespace Orvanta::Kestrion
