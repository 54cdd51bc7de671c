/*
 * Builds, inverts, applies and prints 4x4 matrices. Elements are stored column by column, (row,
 * column) at m[column * 4 + row], so a translation sits in m[12] to m[14]. Determinant and
 * TryInverse both start from ComputeMinors, and Inverse wraps TryInverse.
 */
#include "engine/math/Matrix4x4.h"
#include <cmath>
#include <ostream>

namespace engine {
namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse.
struct Minors {
    // Both arrays take the column pairs in the order 01, 02, 03, 12, 13, 23; the inverse relies on
    // this order.
    double a[6];
    double b[6];
    double determinant;
};

// Works in double, where the product of two floats is exact, so the subtractions lose less to
// cancellation.
Minors ComputeMinors(const Matrix4x4& matrix) {
    auto e = [&](int row, int column) { return double(matrix(row, column)); };
    Minors n;
    n.a[0] = e(0, 0) * e(1, 1) - e(0, 1) * e(1, 0);
    n.a[1] = e(0, 0) * e(1, 2) - e(0, 2) * e(1, 0);
    n.a[2] = e(0, 0) * e(1, 3) - e(0, 3) * e(1, 0);
    n.a[3] = e(0, 1) * e(1, 2) - e(0, 2) * e(1, 1);
    n.a[4] = e(0, 1) * e(1, 3) - e(0, 3) * e(1, 1);
    n.a[5] = e(0, 2) * e(1, 3) - e(0, 3) * e(1, 2);
    n.b[0] = e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0);
    n.b[1] = e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0);
    n.b[2] = e(2, 0) * e(3, 3) - e(2, 3) * e(3, 0);
    n.b[3] = e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1);
    n.b[4] = e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1);
    n.b[5] = e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2);
    // Each top minor meets the bottom minor of the other two columns: a[0] (columns 0, 1) with
    // b[5] (columns 2, 3).
    n.determinant = n.a[0] * n.b[5] - n.a[1] * n.b[4] + n.a[2] * n.b[3] + n.a[3] * n.b[2] - n.a[4] * n.b[1] +
                    n.a[5] * n.b[0];
    return n;
}

} // namespace

// Scales first, then rotates, then translates, since each rotation column is multiplied by its own
// axis scale. `q` must have unit length for these formulas to give a pure rotation. A quarter turn
// about z has zz = wz = 0.5, so at scale 1 column 0 is (0, 1, 0): x turns to y.
Matrix4x4 Matrix4x4::TRS(Vector3 position, const Quaternion& q, Vector3 scale) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * scale.x;
    r.m[1] = 2 * (xy + wz) * scale.x;
    r.m[2] = 2 * (xz - wy) * scale.x;
    r.m[3] = 0;
    r.m[4] = 2 * (xy - wz) * scale.y;
    r.m[5] = (1 - 2 * (xx + zz)) * scale.y;
    r.m[6] = 2 * (yz + wx) * scale.y;
    r.m[7] = 0;
    r.m[8] = 2 * (xz + wy) * scale.z;
    r.m[9] = 2 * (yz - wx) * scale.z;
    r.m[10] = (1 - 2 * (xx + yy)) * scale.z;
    r.m[11] = 0;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1;
    return r;
}

// The view looks along +z: r(3, 2) copies z into w for the later divide. Depth runs from -1 at
// zNear to 1 at zFar: with 1 and 3 the terms are 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3
// / 3.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    return r;
}

// Maps each range to -1..1: left 2 and right 6 give scale 0.5 and offset -2, so 2 goes to -1 and 6
// to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

float Matrix4x4::Determinant() const {
    return static_cast<float>(ComputeMinors(*this).determinant);
}

bool Matrix4x4::TryInverse(Matrix4x4& result) const {
    Minors n = ComputeMinors(*this);
    // Only an exact zero or a non-finite determinant is refused, and `result` is then left
    // untouched.
    if (n.determinant == 0 || !std::isfinite(n.determinant)) return false;
    auto e = [&](int row, int column) { return double(m[column * 4 + row]); };
    const double* a = n.a;
    const double* b = n.b;
    double s = 1.0 / n.determinant;
    // Written to a local first so that `result` may be this matrix.
    Matrix4x4 inverse;
    // Multiplies each cofactor by 1 / determinant while still in double, and narrows to float
    // last.
    auto set = [&](int row, int column, double v) { inverse(row, column) = static_cast<float>(v * s); };
    set(0, 0, e(1, 1) * b[5] - e(1, 2) * b[4] + e(1, 3) * b[3]);
    set(1, 0, -e(1, 0) * b[5] + e(1, 2) * b[2] - e(1, 3) * b[1]);
    set(2, 0, e(1, 0) * b[4] - e(1, 1) * b[2] + e(1, 3) * b[0]);
    set(3, 0, -e(1, 0) * b[3] + e(1, 1) * b[1] - e(1, 2) * b[0]);
    set(0, 1, -e(0, 1) * b[5] + e(0, 2) * b[4] - e(0, 3) * b[3]);
    set(1, 1, e(0, 0) * b[5] - e(0, 2) * b[2] + e(0, 3) * b[1]);
    set(2, 1, -e(0, 0) * b[4] + e(0, 1) * b[2] - e(0, 3) * b[0]);
    set(3, 1, e(0, 0) * b[3] - e(0, 1) * b[1] + e(0, 2) * b[0]);
    set(0, 2, e(3, 1) * a[5] - e(3, 2) * a[4] + e(3, 3) * a[3]);
    set(1, 2, -e(3, 0) * a[5] + e(3, 2) * a[2] - e(3, 3) * a[1]);
    set(2, 2, e(3, 0) * a[4] - e(3, 1) * a[2] + e(3, 3) * a[0]);
    set(3, 2, -e(3, 0) * a[3] + e(3, 1) * a[1] - e(3, 2) * a[0]);
    set(0, 3, -e(2, 1) * a[5] + e(2, 2) * a[4] - e(2, 3) * a[3]);
    set(1, 3, e(2, 0) * a[5] - e(2, 2) * a[2] + e(2, 3) * a[1]);
    set(2, 3, -e(2, 0) * a[4] + e(2, 1) * a[2] - e(2, 3) * a[0]);
    set(3, 3, e(2, 0) * a[3] - e(2, 1) * a[1] + e(2, 2) * a[0]);
    result = inverse;
    return true;
}

// Starts from zero because TryInverse writes nothing on failure, so a singular matrix yields the
// zero matrix.
Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 result = zero();
    TryInverse(result);
    return result;
}

// Column 0 is not read, so a negative x scale leaves no trace in the rotation.
Quaternion Matrix4x4::GetRotation() const {
    Vector4 up = GetColumn(1);
    Vector4 forward = GetColumn(2);
    return Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
}

// The input w of 1 lets the translation apply; dividing by the resulting w completes a perspective
// projection.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    float inverseW = 1.0f / r.w;
    return {r.x * inverseW, r.y * inverseW, r.z * inverseW};
}

// Prints row by row despite the column storage, with no newline after the last row.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row) {
        out << (row == 0 ? "[" : " ");
        for (int column = 0; column < 4; ++column)
            out << matrix(row, column) << (column < 3 ? ", " : "");
        out << (row == 3 ? "]" : "\n");
    }
    return out;
}

} // namespace engine
