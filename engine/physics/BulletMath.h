#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <cstring>

namespace engine {

// Conversions between our math types and Bullet's, and the matrix comparisons the world's
// change detection uses.

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// The world scale of a transform matrix, per axis (its column lengths).
inline Vector3 ScaleOf(const Matrix4x4& m) {
    auto column = [&m](int c) { return Vector3(m(0, c), m(1, c), m(2, c)).Magnitude(); };
    return {column(0), column(1), column(2)};
}

inline bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// Same rotation and scale (the first three columns; a transform's bottom row is constant), so
// that only the translation may differ.
inline bool SameLinearPart(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, 11 * sizeof(float)) == 0;
}

} // namespace engine
