#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include <iosfwd>

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), stored column-major as OpenGL expects:
// element (row, column) is m[column * 4 + row]. Default-constructed it is the identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 result;
        for (float& v : result.m)
            v = 0;
        return result;
    }

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    // The 16 floats, column-major, for uploading.
    constexpr const float* data() const { return m; }

    constexpr Vector4 GetColumn(int column) const {
        return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int column, Vector4 v) {
        m[column * 4] = v.x, m[column * 4 + 1] = v.y, m[column * 4 + 2] = v.z, m[column * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, Vector4 v) {
        m[row] = v.x, m[4 + row] = v.y, m[8 + row] = v.z, m[12 + row] = v.w;
    }

    // Translation, then rotation, then scale applied to a point last-to-first: T * R * S.
    static Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }
    // Left-handed perspective projection of a view looking along +Z, to OpenGL clip space: the
    // near plane maps to depth -1 and the far plane to +1. `fovDegrees` is the vertical field of view,
    // `aspect` is width / height.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Left-handed orthographic projection to OpenGL clip space (near → -1, far → +1).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 result;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                result(row, column) = (*this)(column, row);
        return result;
    }
    float Determinant() const;
    // The inverse; the zero matrix when this matrix is singular (see TryInverse).
    Matrix4x4 Inverse() const;
    // Writes the inverse to `result` and returns true, or returns false (result untouched) when
    // the determinant is zero or not finite.
    bool TryInverse(Matrix4x4& result) const;

    // The translation column.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of the upper 3x3 part, assuming it is a rotation times a positive scale.
    Quaternion GetRotation() const;

    // Full transform of a point, divided by the resulting w (projections).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Transform of a point by the affine part only (no perspective divide): cheaper for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transform of a direction: the upper 3x3 part only, no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result = Matrix4x4::zero();
    for (int column = 0; column < 4; ++column)
        for (int k = 0; k < 4; ++k) {
            float bk = b.m[column * 4 + k];
            for (int row = 0; row < 4; ++row)
                result.m[column * 4 + row] += a.m[k * 4 + row] * bk;
        }
    return result;
}

constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// Exact element-wise comparison.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

} // namespace engine
