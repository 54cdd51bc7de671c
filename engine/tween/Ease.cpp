/*
 * Computes the easing curves and converts eases to and from their names and numbers. The inline
 * functions in the header deal with the end points and the commonest curves, then come here
 * through detail::EvaluateEaseInside for the rest. The name table is indexed by the enumerator's
 * number, and its length is also the range check for the conversions.
 */
#include "engine/tween/Ease.h"
#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kBackOvershoot = 1.70158f;
// The larger overshoot makes up for the halving in InOutBack: the curve dips to about -0.2, halved
// to -0.1, the same depth as InBack.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// 2π / period for Elastic (period 0.3) and InOutElastic (period 0.45), with the period's own
// time units (×10 and ×20) folded into the argument below.
constexpr float kElasticFrequency = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutFrequency = 2.0f * kPi / 4.5f;

// Must stay in the order of Ease. The assertion below compares only the count, so two swapped
// names would still compile.
constexpr const char* kNames[] = {
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};
constexpr int kCount = static_cast<int>(std::size(kNames));
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1);

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet. For t = 0.5 the second applies: t becomes -0.04545, and 7.5625 * t * t + 0.75 gives
// 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Ease for 0 < t < 1; the end points are handled by the caller.
float EvaluateInside(Ease ease, float t) {
    float u = 1.0f - t;
    // For InOut eases: the mirrored distance from the end in the second half.
    float v = 2.0f - 2.0f * t;
    // The midpoint counts as second half; there v is 1 and the polynomial eases give 0.5 from
    // either side.
    bool firstHalf = t < 0.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return 0.5f - 0.5f * std::cos(t * kPi);
    case Ease::InQuad:
        return t * t;
    // Linear, InQuad and this formula are repeated inline in the header, which promises the same
    // bits, so change both together.
    case Ease::Unset:
    case Ease::OutQuad:
        return 1.0f - u * u;
    case Ease::InOutQuad:
        // At t = 0.25 this gives 0.125; at t = 0.75 v is 0.5 and the result is 0.875, the mirror
        // image.
        return firstHalf ? 2.0f * t * t : 1.0f - 0.5f * v * v;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - u * u * u;
    case Ease::InOutCubic:
        return firstHalf ? 4.0f * t * t * t : 1.0f - 0.5f * v * v * v;
    case Ease::InQuart:
        return (t * t) * (t * t);
    case Ease::OutQuart:
        return 1.0f - (u * u) * (u * u);
    case Ease::InOutQuart:
        return firstHalf ? 8.0f * (t * t) * (t * t) : 1.0f - 0.5f * (v * v) * (v * v);
    case Ease::InQuint:
        return (t * t) * (t * t) * t;
    case Ease::OutQuint:
        return 1.0f - (u * u) * (u * u) * u;
    case Ease::InOutQuint:
        return firstHalf ? 16.0f * (t * t) * (t * t) * t : 1.0f - 0.5f * (v * v) * (v * v) * v;
    case Ease::InExpo:
        // At t = 0 this would give 2^-10, about 0.001, and not 0, which is why the end points must
        // not reach this function.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return firstHalf ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - u * u);
    case Ease::InOutCirc:
        return firstHalf ? 0.5f - 0.5f * std::sqrt(1.0f - 4.0f * t * t)
                         : 0.5f + 0.5f * std::sqrt(1.0f - v * v);
    case Ease::InElastic:
        // Near t = 1 the argument nears -0.75 * 2π / 3 = -π/2, so the sine nears -1 and the result
        // 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticFrequency);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticFrequency) + 1.0f;
    case Ease::InOutElastic: {
        // At t = 0.5 the argument is -1.125 * 2π / 4.5 = -π/2, so wave is -1 and both halves meet
        // at 0.5.
        float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutFrequency);
        return firstHalf ? -0.5f * std::exp2(20.0f * t - 10.0f) * wave
                         : 0.5f * std::exp2(10.0f - 20.0f * t) * wave + 1.0f;
    }
    case Ease::InBack:
        // Negative until t passes 1.70158 / 2.70158, about 0.63; this is the pull back before the
        // move.
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack:
        // InBack mirrored: 1 minus its value at u.
        return 1.0f + u * u * ((kBackOvershoot + 1.0f) * -u + kBackOvershoot);
    case Ease::InOutBack: {
        constexpr float c = kBackInOutOvershoot;
        // w climbs to 1 in the first half and falls back in the second, so one formula serves
        // both, taken from 1 in the latter.
        float w = firstHalf ? 2.0f * t : v;
        float half = 0.5f * w * w * ((c + 1.0f) * w - c);
        return firstHalf ? half : 1.0f - half;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(u);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed and half height, the first one mirrored.
        return firstHalf ? 0.5f - 0.5f * OutBounce(1.0f - 2.0f * t)
                         : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    }
    return 1.0f - u * u; // numbers outside the enumeration: the default ease
}

} // namespace

float detail::EvaluateEaseInside(Ease ease, float t) {
    return EvaluateInside(ease, t);
}

const char* EaseName(Ease ease) {
    int number = static_cast<int>(ease);
    return number >= 0 && number < kCount ? kNames[number] : "Unknown";
}

bool ParseEase(std::string_view name, Ease& ease) {
    for (int number = 0; number < kCount; ++number)
        if (name == kNames[number]) {
            ease = static_cast<Ease>(number);
            return true;
        }
    return false;
}

bool EaseFromNumber(int number, Ease& ease) {
    // Checked before the cast, so 32 and -1 are refused and `ease` keeps its value.
    if (number < 0 || number >= kCount) return false;
    ease = static_cast<Ease>(number);
    return true;
}

} // namespace engine
