#pragma once
#include <string_view>

namespace engine {

// Easing curves. The numbers are what data files store and must not change.
enum class Ease : int {
    Unset = 0, // "use the default", which is OutQuad
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease tweens use when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t. t is clamped to 0..1, and every ease returns exactly
// 0 at t = 0 and exactly 1 at t = 1; in between, Back and Elastic overshoot. Back uses the overshoot
// 1.70158; Elastic uses amplitude 1 and period 0.3 (0.45 for InOutElastic, the usual 0.3 × 1.5).
// Unset, and any number outside the enumeration, evaluate as the default ease.
// The common eases are evaluated inline (tweens ease every frame); the others out of line.
inline float EvaluateEase(Ease ease, float t);

namespace detail {
// The ease for 0 < t < 1 (the end points are the caller's).
float EvaluateEaseInside(Ease ease, float t);
// EvaluateEase for t known to be in 0..1: the common eases skip the end checks, as their formulas
// give exactly 0 and 1 there.
inline float EvaluateEaseFromUnit(Ease ease, float t);
} // namespace detail

// The enumerator's name ("OutQuad", "Unset"); "Unknown" for a number outside the enumeration.
const char* EaseName(Ease ease);
// Reads an ease by its exact enumerator name (case-sensitive, "Unset" included). Returns false and
// leaves `ease` untouched for any other text.
bool ParseEase(std::string_view name, Ease& ease);
// Reads an ease from its stored number, 0 (Unset) to 31 (InOutBounce). Returns false and leaves
// `ease` untouched for any other number.
bool EaseFromNumber(int number, Ease& ease);

inline float detail::EvaluateEaseFromUnit(Ease ease, float t) {
    // The common eases inline, the default first (most tweens keep it), with the same formulas as
    // the out-of-line ones, so either gives the same bits.
    if (ease == Ease::Unset || ease == Ease::OutQuad) {
        const float u = 1.0f - t;
        return 1.0f - u * u;
    }
    if (ease == Ease::Linear) return t;
    if (ease == Ease::InQuad) return t * t;
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return EvaluateEaseInside(ease, t);
}

inline float EvaluateEase(Ease ease, float t) {
    // Written so that NaN lands on 0 with the out-of-range values.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return detail::EvaluateEaseFromUnit(ease, t);
}

} // namespace engine
