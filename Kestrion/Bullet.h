#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/DataError.h"
#include "engine/math/Vector3.h"
#include <string>

namespace engine {
class Collider;
class ParticleSystem;
class SceneObject;
class TrailRenderer;
class Transform;
} // namespace engine

namespace Orvanta::Kestrion {

class Weapon;

// A shot in flight, taken from the object pool by a Weapon. It flies by one of three routines and
// returns itself to the pool when the flight ends; receivers (craft, enemies, ground) detect the hit
// by its "Bullet" tag and end the flight early with Kill.
//
// - Homing (targeted, isUseFiringAngle false): from the end of the frame it was fired in, detached
//   from any parent and turned once to face the target, it moves toward the target's current
//   position at originSpeed, keeping that orientation, for `lifetime` seconds.
// - Straight (untargeted): from the end of the frame it was fired in, detached, it moves along the
//   given direction at originSpeed for `lifetime` seconds.
// - Firing angle (targeted, isUseFiringAngle true): an arc launched at once at `firingAngle`
//   degrees with originSpeed as the gravity, in the bullet's own axes, turning to face the target
//   every frame; it ends after the arc's duration (see Arc), wherever the target is.
//
// A firing angle whose sine or cosine is zero has no arc: templates holding one are refused when
// loaded (CheckTree), and a bullet that still meets one flies the homing flight, with a warning.
class Bullet : public engine::Component {
public:
    static constexpr float kDegreesToRadians = 0.017453292f;
    static constexpr const char* kTag = "Bullet";

    // The launch of a firing-angle flight over `distance` units at `firingAngle` degrees under
    // `gravity`: v² = distance ÷ (sin θ ÷ gravity), vx = v cos θ, vy = v sin θ, duration = distance ÷ vx.
    struct Arc {
        float vx = 0;
        float vy = 0;
        float duration = 0;
    };
    static Arc FiringAngleArc(float distance, float firingAngle, float gravity);
    // False for angles whose sine or cosine is zero (within float rounding).
    static bool IsFlyableFiringAngle(float firingAngle);
    // Load check: an error naming the file and the bullet for every Bullet in the tree that uses the
    // firing angle with an angle that has no arc. Registered with the type registry.
    static bool CheckTree(const engine::SceneObject& root, const std::string& file,
                          engine::DataErrors& errors);

    // The bullet that touched a receiver: the Bullet of a collider tagged "Bullet", else nullptr.
    static Bullet* FromCollider(engine::Collider& other);
    // The receivers' effects: a pooled copy of `prefab` at `position`, unrotated, as a root of the
    // scene, playing (its AudioSource too, when it has one), and despawned after `despawnAfterSeconds` (kept
    // when ≤ 0). Nothing when `prefab` is not set.
    static void PlayPooledEffect(const engine::ParticleSystem* prefab, engine::Vector3 position,
                                 float despawnAfterSeconds = 0);

    void Describe(engine::Fields& f) override;

    // Stores both, then flies the firing-angle flight (isUseFiringAngle) or the homing flight.
    void StartMove(Kestrion::Weapon& weapon, engine::Transform& targetTransform);
    // Stores both, then flies the straight flight along `targetDirection`.
    void StartMove(Kestrion::Weapon& weapon, engine::Vector3 targetDirection);
    // Stops the flight, if one was started, and returns the bullet to the pool.
    void Kill();

    // The weapon that fired it; nullptr before the first shot or once that weapon is gone.
    Kestrion::Weapon* Weapon() const { return weapon.Get(); }
    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }

    float OriginSpeed() const { return originSpeed; }
    float Lifetime() const { return lifetime; }
    bool IsUseFiringAngle() const { return isUseFiringAngle; }
    float FiringAngle() const { return firingAngle; }
    bool IsFlying() const { return flight.IsRunning(); }
    // Frames for `count` flights of this bullet in the air at once (see engine::Routine::ReserveFrames).
    void ReserveFlightFrames(std::size_t count);

protected:
    // A pooled bullet starts without its old trail.
    void OnEnable() override;

private:
    engine::Routine Co_HomingFlight();
    engine::Routine Co_StraightFlight();
    engine::Routine Co_FiringAngleFlight(Arc arc);
    // Detaches from any parent, keeping the world pose.
    void Detach();
    void ReturnToPool();

    float originSpeed = 20;
    float lifetime = 15;
    bool isUseFiringAngle = false;
    float firingAngle = 45;
    engine::Ref<engine::TrailRenderer> trail;

    engine::RoutineHandle flight;
    engine::Ref<Kestrion::Weapon> weapon;
    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 targetDirection;
    engine::Vector3 lastTargetPosition; // where a homing bullet heads once its target is gone
    float damage = 0;
};

} // namespace Orvanta::Kestrion
