#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include <vector>

namespace engine {
class Collider;
class Image;
class ParticleSystem;
class Rigidbody;
class SceneObject;
} // namespace engine

namespace Orvanta::Waypoint {
class WaypointSimpleAgent;
}

namespace Orvanta::Kestrion {

class PlayerManager;
class Weapon;

// An enemy of a level. Asleep until the level activates it; awake, it shows its health bar, may fly
// its own path and shoots at the level's current craft from a random weapon after a random pause.
// Bullets that touch it lower its health (clamped to 0..maxHealth); at 0 it dies once: explosion,
// physics tumble, and the static OnDie.
class EnemyManager : public engine::Component {
public:
    // What an enemy needs from the level that initialises it. The level implements it; it must be
    // an engine Object (a component), so that an enemy notices when its level is gone.
    class LevelLink {
    public:
        // The craft the enemies shoot at; nullptr while the level has none.
        virtual PlayerManager* CurrentCraft() const = 0;

    protected:
        ~LevelLink() = default;
    };

    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kHitFxSeconds = 2;

    // Raised by every enemy's death; sender is the enemy, arguments empty. Outlives scenes: handlers
    // remove themselves.
    static engine::EventHandler<> OnDie;

    void Describe(engine::Fields& f) override;

    // Remembers `level`, fills health to maxHealth, hides the health bar and, with startedScale,
    // shrinks the enemy to half size.
    void Initialize(LevelLink& level);
    // Wakes the enemy: bar shown, grow-in over 0.5 s (startedScale), own path agent playing at
    // movementSpeed, and, when it has weapons, their damage set and Co_Shot started.
    void Activate();
    // The shooting routine: while the level's current craft lives, picks a weapon at random, waits
    // a pause drawn from machineGunCooldownRange, then fires it — aimed at the craft with
    // probability `precision`, else straight ahead. Ends once the craft is dead or there is none;
    // the shot already waiting is still fired. Stopped by death.
    engine::Routine Co_Shot();
    // Ends the shooting routine, if one runs; the enemy stays awake.
    void StopShooting();

    bool IsDie() const { return isDie; }
    float Health() const { return health; }
    float MaxHealth() const { return maxHealth; }
    engine::Rigidbody* Rb() const { return rb.Get(); }
    bool IsShooting() const { return shotRoutine.IsRunning(); }
    const std::vector<engine::Ref<Weapon>>& Weapons() const { return weapons; }
    engine::Vector2 MachineGunCooldownRange() const { return machineGunCooldownRange; }
    engine::ParticleSystem* ExplosionFxPrefab() const { return explosionFxPrefab.Get(); }
    engine::ParticleSystem* HitFxPrefab() const { return hitFxPrefab.Get(); }

protected:
    // The enemy's guns aim by its shooting routine; their aim rays would go unread.
    void Wake() override;
    // Death; runs once, from the bullet-hit handling.
    virtual void Die();
    void OnTriggerContact(engine::Collider& other) override;

    engine::SceneObject* DefaultModel() const { return defaultModel.Get(); }

private:
    PlayerManager* CurrentCraft() const;
    // The health bar: the parent object of healthView.
    void SetHealthBarShown(bool shown);

    engine::Ref<engine::Image> healthView;
    engine::Ref<engine::Rigidbody> rb;
    // Any component that animates the model; switched off at death.
    engine::Ref<engine::Component> animator;
    engine::Ref<Waypoint::WaypointSimpleAgent> waypointAgent;
    std::vector<engine::Ref<Weapon>> weapons;
    bool startedScale = true;
    engine::Ref<engine::SceneObject> defaultModel;
    engine::Ref<engine::ParticleSystem> explosionFxPrefab;
    engine::Ref<engine::ParticleSystem> hitFxPrefab;
    float maxHealth = 100;
    float movementSpeed = 1;
    float machineGunBulletDamage = 10;
    engine::Vector2 machineGunCooldownRange{0.2f, 1};
    float precision = 0.2f;

    float health = 100;
    engine::RoutineHandle shotRoutine;
    LevelLink* level = nullptr;
    engine::Ref<engine::Object> levelObject; // tells whether `level` is still alive
    bool isDie = false;
};

} // namespace Orvanta::Kestrion
