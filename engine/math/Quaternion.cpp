#include "engine/math/Quaternion.h"
#include <cmath>
#include <ostream>

namespace engine {
namespace {

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Rotation from an orthonormal basis given as the images of right, up and forward (the columns of
// its matrix). Picks the largest diagonal term so the square root never sees a small argument.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float trace = r.x + u.y + f.z;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

// Degrees into [0, 360), with no negative zero and no 360 after rounding to float.
float WrapDegrees(double degrees) {
    if (degrees < 0) degrees += 360.0;
    float wrapped = static_cast<float>(degrees) + 0.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product qy * qx * qz.
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Double precision keeps the rotation matrix orthonormal, so the angles stay exact up to the
    // gimbal lock instead of drifting as X approaches ±90.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0) return Vector3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // The matrix of Ry(b) * Rx(a) * Rz(c) has m12 = -sin a, (m02, m22) = cos a (sin b, cos b) and
    // (m10, m11) = cos a (sin c, cos c).
    double m12 = 2 * (qy * qz - qw * qx);
    double m02 = 2 * (qx * qz + qw * qy);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    double cosA = std::hypot(m02, m22);
    double a = std::atan2(-m12, cosA);
    double b, c;
    if (cosA > 1e-7) {
        b = std::atan2(m02, m22);
        c = std::atan2(2 * (qx * qy + qw * qz), 1 - 2 * (qx * qx + qz * qz));
    } else {
        // Gimbal lock: Y and Z turn about the same axis; give the whole turn to Y.
        c = 0;
        b = std::atan2(-2 * (qx * qz - qw * qy), 1 - 2 * (qy * qy + qz * qz));
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(a * toDegrees), WrapDegrees(b * toDegrees), WrapDegrees(c * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float length = axis.Magnitude();
    if (length < 1e-10f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    float forwardLength = forward.Magnitude();
    if (forwardLength < 1e-10f) return identity();
    Vector3 f = forward / forwardLength;
    Vector3 r = Vector3::Cross(upwards, f);
    float rightLength = r.Magnitude();
    if (rightLength < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r /= rightLength;
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    float fromLength = from.Magnitude();
    float toLength = to.Magnitude();
    if (fromLength < 1e-10f || toLength < 1e-10f) return identity();
    Vector3 a = from / fromLength;
    Vector3 b = to / toLength;
    float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any perpendicular axis; prefer one that keeps
        // a horizontal direction horizontal.
        Vector3 axis = Vector3::Cross(a, Vector3::right());
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::forward());
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0};
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    return n < 1e-5f ? identity() : Scaled(*this, 1.0f / n);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    Quaternion r = Inverse(a) * b;
    float sinHalf = Vector3(r.x, r.y, r.z).Magnitude();
    return 2.0f * std::atan2(sinHalf, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float tb = Dot(a, b) < 0 ? -t : t;
    return Sum(Scaled(a, 1.0f - t), Scaled(b, tb)).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion closer = Dot(a, b) < 0 ? Scaled(b, -1.0f) : b;
    // The angle between the two 4D vectors; atan2 of chord lengths is exact near 0 where acos is not.
    Quaternion difference = Sum(a, Scaled(closer, -1.0f));
    Quaternion sum = Sum(a, closer);
    float theta = 2.0f * std::atan2(std::sqrt(Dot(difference, difference)), std::sqrt(Dot(sum, sum)));
    if (theta < 1e-5f) return Sum(Scaled(a, 1.0f - t), Scaled(closer, t)).Normalized();
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Sum(Scaled(a, wa), Scaled(closer, wb)).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0 || angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace engine
