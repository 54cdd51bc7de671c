/*
 * Makes tweens by creating a record in TweenManager and filling it in, and returns handles to
 * them. The Transform shortcuts supply a getter and a setter that hold a plain pointer to the
 * transform, and pass that pointer as the target too. Killing is left to the manager, selected by
 * target.
 */
#include "engine/tween/Tween.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>

namespace engine {
namespace {

Tween LocalMoveAxis(Transform& transform, int axis, float to, float duration) {
    Transform* t = &transform;
    return Tween::Float(
        t, [t, axis] { return t->localPosition()[axis]; },
        [t, axis](float v) {
            // Reads the whole position afresh at every step and replaces one component, so tweens
            // on different axes of one transform can run together without undoing each other.
            Vector3 p = t->localPosition();
            p[axis] = v;
            t->SetLocalPosition(p);
        },
        to, duration);
}

} // namespace

// `to` must point to at least `components` floats; they are copied into the record, so the
// caller's array need not outlive the call.
Tween Tween::NewValueTween(const Object* target, TweenSetter setter, TweenGetter getter, int components,
                           const float* to, float duration, bool shortestAngles) {
    TweenManager& manager = TweenManager::Get();
    const TweenId id = manager.Create(detail::TweenKind::Value);
    detail::TweenHotRecord& r = manager.HotAt(id.index);
    detail::TweenColdRecord& c = manager.ColdAt(id.index);
    r.setter = std::move(setter);
    c.getter = std::move(getter);
    r.components = static_cast<std::uint8_t>(components);
    std::copy(to, to + components, r.to);
    // A negative duration is stored as 0.
    r.duration = std::max(duration, 0.0f);
    r.Set(detail::kTweenShortestAngles, shortestAngles);
    // Records whether a target was given at all, separately from the reference stored next.
    r.Set(detail::kTweenHasTarget, target != nullptr);
    r.target = Ref<Object>(const_cast<Object*>(target));
    return Tween(id);
}

Tween Tween::NewDelayedCall(float seconds, bool ignoreTimeScale) {
    TweenManager& manager = TweenManager::Get();
    const TweenId id = manager.Create(detail::TweenKind::Callback);
    detail::TweenHotRecord& r = manager.HotAt(id.index);
    // The wait is stored as the delay of a callback tween, with negative seconds taken as 0.
    r.delay = std::max(seconds, 0.0f);
    r.Set(detail::kTweenIgnoreTimeScale, ignoreTimeScale);
    return Tween(id);
}

Tween Tween::NewCallback() {
    return Tween(TweenManager::Get().Create(detail::TweenKind::Callback));
}

Tween Tween::Move(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tween Tween::LocalMove(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}

Tween Tween::LocalMoveX(Transform& transform, float to, float duration) {
    return LocalMoveAxis(transform, 0, to, duration);
}

Tween Tween::LocalMoveY(Transform& transform, float to, float duration) {
    return LocalMoveAxis(transform, 1, to, duration);
}

Tween Tween::LocalMoveZ(Transform& transform, float to, float duration) {
    return LocalMoveAxis(transform, 2, to, duration);
}

Tween Tween::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

Tween Tween::LocalRotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    // Goes through Make because the last argument depends on the mode: it is true only for
    // RotateMode::Fast.
    return Make<Vector3>(
        t, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, toEuler,
        duration, mode == RotateMode::Fast);
}

int Tween::KillAll(bool complete) {
    return TweenManager::Get().KillTopLevel(nullptr, complete);
}

int Tween::Kill(const Object* target, bool complete) {
    // KillAll passes null to mean no particular target, so a null here must stop short of the
    // manager, or it would act like KillAll. It returns 0 instead.
    return target ? TweenManager::Get().KillTopLevel(target, complete) : 0;
}

} // namespace engine
