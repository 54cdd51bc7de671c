/*
 * Flies a pooled shot from StartMove until its time runs out or a receiver calls Kill, and either
 * way ends by returning it to the pool. StartMove stores the weapon and the target or direction,
 * picks one of three coroutines and keeps its handle in `flight`, through which Kill stops it. The
 * coroutines read their aim from the members StartMove filled, so those must be set before a
 * routine starts. CheckTree applies at load the same angle test that StartMove repeats at launch.
 */
#include "Kestrion/Bullet.h"
#include "Kestrion/Weapon.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/ObjectPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include <cmath>

namespace Orvanta::Kestrion {

namespace {

// sin and cos of angles that are multiples of 90 degrees come out near 1e-8 in floats, never exactly 0.
constexpr float kZeroTrigonometry = 1e-6f;

// Shared by the load check and the launch warning, so both describe the problem in the same words.
std::string FiringAngleProblem(const Bullet& bullet) {
    return "bullet '" + bullet.sceneObject().name() + "' uses the firing angle with firingAngle " +
           std::to_string(bullet.FiringAngle()) +
           ", whose sine or cosine is zero, so it has no arc; choose an angle strictly between 0 and 90";
}

// `objectPath` is one string that each level extends and gives back, so deep trees cost linear memory.
void CheckObject(const engine::SceneObject& object, std::string& objectPath, const std::string& file,
                 engine::DataErrors& errors, bool& ok) {
    // Each object is checked before its children, so errors come out in tree order. A bullet on
    // the first child of the third child of the root is reported at
    // "objects[0].children[2].children[0]".
    if (const Bullet* bullet = object.GetComponent<Bullet>())
        if (bullet->IsUseFiringAngle() && !Bullet::IsFlyableFiringAngle(bullet->FiringAngle())) {
            errors.push_back(engine::DataError{file, objectPath, FiringAngleProblem(*bullet)});
            ok = false;
        }
    const std::size_t length = objectPath.size();
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        objectPath.append(".children[").append(std::to_string(i)).append("]");
        CheckObject(*object.GetChild(i), objectPath, file, errors, ok);
        objectPath.resize(length);
    }
}

} // namespace

// With distance 20, angle 45 and gravity 20: sin θ ÷ gravity is 0.0354, v² is about 565.7 and v
// about 23.8, so vx and vy are both about 16.8 and the duration is 20 ÷ 16.8, about 1.19 seconds.
// The angle must have passed IsFlyableFiringAngle, or a division by zero can leave values that are
// not finite.
Bullet::Arc Bullet::FiringAngleArc(float distance, float firingAngle, float gravity) {
    const float theta = firingAngle * kDegreesToRadians;
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);
    Arc arc;
    // A bullet already at its target has arrived: no arc, and 0/0 must not make the flight endless.
    if (distance <= 0) return arc;
    const float speed = std::sqrt(distance / (sinTheta / gravity));
    arc.vx = speed * cosTheta;
    arc.vy = speed * sinTheta;
    arc.duration = distance / arc.vx;
    return arc;
}

bool Bullet::IsFlyableFiringAngle(float firingAngle) {
    const float theta = firingAngle * kDegreesToRadians;
    // At 90 degrees the float cosine is around 4e-8 in size, below the threshold, so the angle is
    // refused; at 45 both values are about 0.707 and pass.
    return std::fabs(std::sin(theta)) > kZeroTrigonometry && std::fabs(std::cos(theta)) > kZeroTrigonometry;
}

bool Bullet::CheckTree(const engine::SceneObject& root, const std::string& file, engine::DataErrors& errors) {
    bool ok = true;
    std::string objectPath = "objects[0]";
    CheckObject(root, objectPath, file, errors, ok);
    return ok;
}

Bullet* Bullet::FromCollider(engine::Collider& other) {
    // The tag is read on the collider's own object, while the Bullet may sit on that object or on
    // a parent.
    return other.sceneObject().CompareTag(kTag) ? other.GetComponentInParent<Bullet>() : nullptr;
}

void Bullet::PlayPooledEffect(const engine::ParticleSystem* prefab, engine::Vector3 position,
                              float despawnAfterSeconds) {
    if (!prefab) return;
    engine::ParticleSystem* fx = engine::ObjectPool::Spawn(prefab, position, engine::Quaternion::identity());
    if (!fx) return;
    fx->transform().SetParent(nullptr, true);
    fx->Play();
    if (auto* sound = fx->sceneObject().GetComponent<engine::AudioSource>()) sound->Play();
    if (despawnAfterSeconds > 0) engine::ObjectPool::Despawn(&fx->sceneObject(), despawnAfterSeconds);
}

void Bullet::Describe(engine::Fields& f) {
    f("originSpeed", originSpeed);
    f("lifetime", lifetime);
    f("isUseFiringAngle", isUseFiringAngle);
    f("firingAngle", firingAngle);
    f("trail", trail);
}

void Bullet::OnEnable() {
    if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

void Bullet::StartMove(Kestrion::Weapon& firedBy, engine::Transform& target) {
    weapon = &firedBy;
    targetTransform = &target;
    // Recorded at launch, so the flight has a place to head for even if the target is gone before
    // its first step.
    lastTargetPosition = target.position();
    if (isUseFiringAngle) {
        const Arc arc = FiringAngleArc(engine::Vector3::Distance(transform().position(), target.position()),
                                       firingAngle, originSpeed);
        // Catches what the angle test lets through. At -30 degrees with a positive originSpeed the
        // square root is of a negative number and gives NaN; an originSpeed of 0 gives a speed of
        // 0 and an infinite duration. Either would break the flight loop, so the bullet homes
        // instead.
        const bool finite = std::isfinite(arc.duration) && std::isfinite(arc.vx) && std::isfinite(arc.vy);
        if (IsFlyableFiringAngle(firingAngle) && finite) {
            flight = StartRoutine(Co_FiringAngleFlight(arc), "Bullet.FiringAngleFlight");
            return;
        }
        const std::string problem = !IsFlyableFiringAngle(firingAngle)
                                        ? FiringAngleProblem(*this)
                                        : "bullet '" + sceneObject().name() + "': firingAngle " +
                                              std::to_string(firingAngle) + " with originSpeed " +
                                              std::to_string(originSpeed) + " gives no arc";
        engine::Log::Warning(problem + "; it flies the homing flight instead");
    }
    flight = StartRoutine(Co_HomingFlight(), "Bullet.HomingFlight");
}

void Bullet::StartMove(Kestrion::Weapon& firedBy, engine::Vector3 direction) {
    weapon = &firedBy;
    // A pooled bullet may still hold the target of an earlier shot; this drops it.
    targetTransform = nullptr;
    targetDirection = direction;
    flight = StartRoutine(Co_StraightFlight(), "Bullet.StraightFlight");
}

void Bullet::ReserveFlightFrames(std::size_t count) {
    // Each coroutine has a frame of its own, so each kind is reserved separately. The empty Arc
    // only completes the call; the real one is computed at launch.
    engine::Routine::ReserveFrames(count, [this] { return Co_HomingFlight(); });
    engine::Routine::ReserveFrames(count, [this] { return Co_StraightFlight(); });
    engine::Routine::ReserveFrames(count, [this] { return Co_FiringAngleFlight(Arc{}); });
}

void Bullet::Kill() {
    // Stopped before the despawn, so the routine cannot go on moving a bullet that is back in the
    // pool or return it a second time.
    StopRoutine(flight);
    ReturnToPool();
}

void Bullet::Detach() {
    transform().SetParent(nullptr, true);
}

void Bullet::ReturnToPool() {
    engine::ObjectPool::Despawn(&sceneObject());
}

engine::Routine Bullet::Co_HomingFlight() {
    co_await engine::EndOfFrame{};
    Detach();
    engine::Transform& self = transform();
    if (engine::Transform* target = targetTransform.Get()) lastTargetPosition = target->position();
    self.LookAt(lastTargetPosition);
    float elapsed = 0;
    while (elapsed < lifetime) {
        co_await engine::EndOfFrame{};
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        // While the target exists its position is refreshed every frame; afterwards the bullet
        // keeps heading for the last one seen.
        if (engine::Transform* target = targetTransform.Get()) lastTargetPosition = target->position();
        // Only the path bends toward a moving target; the orientation stays as launched.
        const engine::Vector3 toTarget = (lastTargetPosition - self.position()).Normalized();
        // Moved in world space because the orientation is fixed at launch and no longer matches
        // the path. At speed 20, a frame of 0.02 seconds moves it 0.4 units.
        self.TranslateWorld(toTarget * (originSpeed * dt));
    }
    ReturnToPool();
}

engine::Routine Bullet::Co_StraightFlight() {
    co_await engine::EndOfFrame{};
    Detach();
    engine::Transform& self = transform();
    self.SetRotation(engine::Quaternion::LookRotation(targetDirection));
    // Normalised so that the length of the direction passed in does not change the speed.
    const engine::Vector3 direction = targetDirection.Normalized();
    float elapsed = 0;
    while (elapsed < lifetime) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        self.TranslateWorld(direction * (originSpeed * dt));
    }
    ReturnToPool();
}

// Takes its first step before the first wait, unlike the other two flights, which let the frame
// end and detach first.
engine::Routine Bullet::Co_FiringAngleFlight(Arc arc) {
    engine::Transform& self = transform();
    const float gravity = originSpeed;
    float elapsed = 0;
    while (elapsed < arc.duration) {
        const float dt = engine::Time::deltaTime();
        // The vertical speed falls by `gravity` each second: with vy 16.8 and gravity 20 it is 6.8
        // after half a second and negative after about 0.84. The step is in the bullet's own axes,
        // so the LookAt below also steers the next one.
        self.Translate(engine::Vector3(0, dt * (arc.vy - gravity * elapsed), arc.vx * dt));
        if (engine::Transform* target = targetTransform.Get()) lastTargetPosition = target->position();
        self.LookAt(lastTargetPosition);
        elapsed += dt;
        co_await engine::NextFrame{};
    }
    ReturnToPool();
}

} // namespace Orvanta::Kestrion
