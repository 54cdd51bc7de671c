#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include <iosfwd>

namespace engine {

// A rotation as a unit quaternion (x, y, z, w). Angles are degrees. Euler angles are applied
// Z first, then X, then Y, about the fixed axes: Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right)
// * AngleAxis(z, forward). In this left-handed space a positive angle about an axis turns the next axis
// toward the one after it: about Y forward goes to right, about X forward goes down, about Z up goes left.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    // The identity.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation by the Euler angles in degrees (see above).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Euler angles in degrees, each in [0, 360), such that Euler(q.eulerAngles()) is q. X is kept in
    // [0, 90] ∪ [270, 360); at X = ±90 (gimbal lock) Z is 0 and Y carries the whole turn.
    Vector3 eulerAngles() const;
    // Rotation by `degrees` about `axis` (need not be unit length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose forward is `forward` and whose up lies as close to `upwards` as it can.
    // Identity for a zero forward. When `upwards` is parallel to `forward`, the shortest turn from
    // Vector3::forward() to `forward` is used.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest rotation taking direction `from` to direction `to`; identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The opposite rotation (the conjugate divided by the squared norm).
    static constexpr Quaternion Inverse(const Quaternion& q) {
        float n = Dot(q, q);
        return n > 0 ? Quaternion(-q.x / n, -q.y / n, -q.z / n, q.w / n) : identity();
    }
    // Unit-length copy; identity when the norm is below 1e-5.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Angle in degrees (0..180) of the rotation that takes a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Normalised linear interpolation the short way round, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Spherical interpolation (constant angular speed) the short way round, t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` toward `to` by at most `maxDegreesDelta`; exactly `to` when it is nearer.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

// Composition: (a * b) * v = a * (b * v), b applied first.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates `v` by the unit quaternion `q`.
constexpr Vector3 operator*(const Quaternion& q, Vector3 v) {
    Vector3 axis(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(axis, t);
}

// Same rotation: |dot| above 1 − 1e-6 (q and −q are the same rotation).
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}
// Component by component, without the tolerance of == (nor its q = −q): whether a rotation written
// again is unchanged.
constexpr bool Identical(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

} // namespace engine
