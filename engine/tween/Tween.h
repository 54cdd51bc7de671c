#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenControls.h"
#include <type_traits>
#include <utility>

namespace engine {

class Object;
class Transform;

// How a rotation tween reads its target Euler angles.
enum class RotateMode : int {
    Fast = 0,          // each axis turns the short way (at most 180 degrees)
    FastBeyond360 = 1, // each axis turns by the full difference: −360 about z is one whole turn
};

// The values a tween can animate, as packed floats.
template <class T> struct TweenValue;
template <> struct TweenValue<float> {
    static constexpr int components = 1;
    static void Pack(float v, float* out) { out[0] = v; }
    static float Unpack(const float* in) { return in[0]; }
};
template <> struct TweenValue<Vector2> {
    static constexpr int components = 2;
    static void Pack(Vector2 v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vector2 Unpack(const float* in) { return {in[0], in[1]}; }
};
template <> struct TweenValue<Vector3> {
    static constexpr int components = 3;
    static void Pack(Vector3 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vector3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};
template <> struct TweenValue<Color> {
    static constexpr int components = 4;
    static void Pack(Color v, float* out) { out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a; }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Type-erased accessors of a tweened value (packed floats). Small callables only; never allocate.
// The setter's storage is pointer-aligned, so it shares its cache line in the tween record.
using TweenSetter = InlineFunction<void(const float*), 40, alignof(void*)>;
using TweenGetter = InlineFunction<void(float*), 40>;

// A handle to a tween of one value (or a delayed call), kept in the tween manager's pooled storage.
// Tweens play as soon as they are made and are discarded when they complete (see SetAutoKill).
// The target is the object the tween animates: once it is destroyed the tween ends quietly, with no
// callbacks and without touching the value again.
class Tween : public TweenControls<Tween> {
public:
    // An empty handle: inactive, every operation does nothing.
    Tween() = default;

    // Tweens a value from what `getter` returns when the tween starts to `to` over `duration` seconds,
    // writing each step through `setter`. T is float, Vector2, Vector3 or Color. `target` is the object
    // the accessors reach into: pass it whenever they touch one, so the tween ends with it (null for
    // plain values). Getter and setter may capture up to 40 bytes each, the setter's of at most pointer
    // alignment (more is a compile error). The last step writes `to` exactly.
    template <class T, class Getter, class Setter>
    static Tween To(const Object* target, Getter&& getter, Setter&& setter, T to, float duration);
    template <class Getter, class Setter>
    static Tween Float(const Object* target, Getter&& getter, Setter&& setter, float to, float duration) {
        return To<float>(target, std::forward<Getter>(getter), std::forward<Setter>(setter), to, duration);
    }

    // Transform tweens (target: the transform).
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween LocalMoveZ(Transform& transform, float to, float duration);
    // The local scale.
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    // The local Euler angles (degrees), from their value at start; see RotateMode.
    static Tween LocalRotate(Transform& transform, Vector3 toEuler, float duration,
                             RotateMode mode = RotateMode::Fast);

    // Calls `callback` once after `seconds` of unscaled frame time (game time when `ignoreTimeScale`
    // is false). A tween like any other: KillAll cancels it, SetTarget links it to an object.
    template <class F> static Tween DelayedCall(float seconds, F&& callback, bool ignoreTimeScale = true) {
        Tween call = NewDelayedCall(seconds, ignoreTimeScale);
        call.OnComplete(std::forward<F>(callback));
        return call;
    }

    // Kills every tween and sequence (delayed calls included). No callbacks unless `complete`, which
    // completes each first. Tweens made by those callbacks live on. Returns how many were killed.
    static int KillAll(bool complete = false);
    // Kills the tweens and sequences whose target is `target` (not members of sequences).
    static int Kill(const Object* target, bool complete = false);
    using TweenControls<Tween>::Kill;

private:
    friend class TweenControls<Tween>;
    friend class Sequence;
    friend class TweenManager;
    explicit Tween(TweenId id) : TweenControls(id) {}

    template <class T, class Getter, class Setter>
    static Tween Make(const Object* target, Getter&& getter, Setter&& setter, T to, float duration,
                      bool shortestAngles);
    static Tween NewValueTween(const Object* target, TweenSetter setter, TweenGetter getter, int components,
                               const float* to, float duration, bool shortestAngles);
    static Tween NewDelayedCall(float seconds, bool ignoreTimeScale);
    // A zero-length member of a sequence that only calls back.
    static Tween NewCallback();
};

template <class T, class Getter, class Setter>
Tween Tween::To(const Object* target, Getter&& getter, Setter&& setter, T to, float duration) {
    return Make<T>(target, std::forward<Getter>(getter), std::forward<Setter>(setter), to, duration, false);
}

template <class T, class Getter, class Setter>
Tween Tween::Make(const Object* target, Getter&& getter, Setter&& setter, T to, float duration,
                  bool shortestAngles) {
    using Value = TweenValue<T>;
    static_assert(std::is_invocable_r_v<T, Getter&>, "the getter must return the tweened type");
    static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the tweened type");
    float packed[4] = {};
    Value::Pack(to, packed);
    return NewValueTween(
        target,
        TweenSetter([set = std::forward<Setter>(setter)](const float* v) mutable { set(Value::Unpack(v)); }),
        TweenGetter([get = std::forward<Getter>(getter)](float* out) mutable { Value::Pack(get(), out); }),
        Value::components, packed, duration, shortestAngles);
}

} // namespace engine
