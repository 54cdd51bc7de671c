/*
 * Evaluates the Bezier curves between path points and breaks segments into samples or drawn lines.
 * Both sampling and drawing derive the two inner control points from the handles, then test for a
 * straight segment, which bypasses the cubic formula.
 */
#include "Orvanta/Waypoint/WaypointUtility.h"
#include <cmath>

namespace Orvanta::Waypoint {

using engine::Vector3;

// The four weights sum to 1; at time 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vector3 WaypointUtility::CubicBezier(Vector3 posA, Vector3 tanA, Vector3 tanB, Vector3 posB, float time) {
    const float u = 1.0f - time;
    return Pow(u, 3) * posA + (3.0f * time * Pow(u, 2)) * tanA + (u * (3.0f * Pow(time, 2))) * tanB +
           Pow(time, 3) * posB;
}

// At time 0.5 the weights are 0.25, 0.5 and 0.25.
Vector3 WaypointUtility::QuadraticBezier(Vector3 posA, Vector3 tan, Vector3 posB, float time) {
    const float u = 1.0f - time;
    return Pow(u, 2) * posA + (2.0f * time * u) * tan + Pow(time, 2) * posB;
}

Vector3 WaypointUtility::OutgoingControlPoint(const Point& point) {
    return point.position + (point.uniqueTangent ? point.tangent : point.tangentR);
}

// Negating the shared tangent puts this control point opposite the outgoing one, so the curve
// keeps its direction through the point.
Vector3 WaypointUtility::IncomingControlPoint(const Point& point) {
    return point.position + (point.uniqueTangent ? -point.tangent : point.tangentL);
}

bool WaypointUtility::IsStraight(const Point& pointA, const Point& pointB) {
    return OutgoingControlPoint(pointA) == pointA.position && IncomingControlPoint(pointB) == pointB.position;
}

std::vector<Vector3> WaypointUtility::GetInterpolationPoints(const Point& pointA, const Point& pointB,
                                                             int detail) {
    std::vector<Vector3> samples;
    if (detail < 1) return samples;
    samples.reserve(static_cast<std::size_t>(detail));
    const Vector3 c1 = OutgoingControlPoint(pointA);
    const Vector3 c2 = IncomingControlPoint(pointB);
    const bool straight = IsStraight(pointA, pointB);
    for (int i = 1; i <= detail; ++i) {
        // Dividing afresh instead of adding up steps makes the last t exactly 1. With detail 4, t
        // runs 0.25, 0.5, 0.75, 1.
        const float t = static_cast<float>(i) / static_cast<float>(detail);
        // The cubic with both control points on the ends would bunch samples near them: t = 0.25
        // would lie only 0.15625 of the way along. Linear interpolation keeps the spacing even.
        samples.push_back(straight ? pointA.position + (pointB.position - pointA.position) * t
                                   : CubicBezier(pointA.position, c1, c2, pointB.position, t));
    }
    return samples;
}

void WaypointUtility::DrawCurve(const Point& pointA, const Point& pointB, int detail,
                                const DrawLine& drawLine) {
    if (IsStraight(pointA, pointB)) {
        drawLine(pointA.position, pointB.position);
        return;
    }
    const Vector3 c1 = OutgoingControlPoint(pointA);
    const Vector3 c2 = IncomingControlPoint(pointB);
    // Starting at A and carrying each end forward joins the pieces without gaps.
    Vector3 previous = pointA.position;
    for (int i = 1; i <= detail; ++i) {
        const Vector3 p = CubicBezier(pointA.position, c1, c2, pointB.position,
                                      static_cast<float>(i) / static_cast<float>(detail));
        drawLine(previous, p);
        previous = p;
    }
}

float WaypointUtility::Pow(float num, int exp) {
    // The float overload (powf): the curve is defined in single precision throughout.
    return std::pow(num, static_cast<float>(exp));
}

} // namespace Orvanta::Waypoint
