#pragma once
#include <cmath>

// Shared bodies of the operations that Vector2, Vector3 and Vector4 have in common.
namespace engine::detail {

template <class V> V MoveTowards(V current, V target, float maxDelta) {
    V delta = target - current;
    float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0 || (maxDelta >= 0 && sqrDistance <= maxDelta * maxDelta)) return target;
    return current + delta * (maxDelta / std::sqrt(sqrDistance));
}

template <class V> V ClampMagnitude(V v, float maxLength) {
    float sqrMagnitude = v.SqrMagnitude();
    if (sqrMagnitude <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrMagnitude));
}

} // namespace engine::detail
