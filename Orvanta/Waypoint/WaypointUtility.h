#pragma once
#include "Orvanta/Waypoint/Point.h"
#include "engine/math/Vector3.h"
#include <functional>
#include <vector>

namespace Orvanta::Waypoint {

// Curve evaluation and sampling for path segments; pure functions in single precision.
//
// A segment from point A to point B has the control points C1 = A.position + A's outgoing handle and
// C2 = B.position + B's incoming handle. It is straight when C1 equals A.position and C2 equals
// B.position, equality meaning a squared distance below 1e-10 (so a tiny handle counts as none).
class WaypointUtility {
public:
    // Receives one straight piece of a drawn curve.
    using DrawLine = std::function<void(const engine::Vector3& start, const engine::Vector3& end)>;

    // The cubic Bezier curve from posA to posB with absolute control points tanA and tanB, at `time`
    // (0..1). Exactly posB at time 1.
    static engine::Vector3 CubicBezier(engine::Vector3 posA, engine::Vector3 tanA, engine::Vector3 tanB,
                                       engine::Vector3 posB, float time);
    // The quadratic Bezier curve from posA to posB with absolute control point `tan`, at `time`.
    static engine::Vector3 QuadraticBezier(engine::Vector3 posA, engine::Vector3 tan, engine::Vector3 posB,
                                           float time);

    // A's outgoing control point: position + tangent, or position + tangentR with two handles.
    static engine::Vector3 OutgoingControlPoint(const Point& point);
    // B's incoming control point: position - tangent, or position + tangentL with two handles.
    static engine::Vector3 IncomingControlPoint(const Point& point);
    // True when the segment from `pointA` to `pointB` has no handle at either end.
    static bool IsStraight(const Point& pointA, const Point& pointB);

    // The `detail` samples of the segment at t = i / detail for i = 1..detail: B's position is the
    // last, A's is not included. Evenly spaced on a straight segment, at even parameter steps on a
    // curved one. Empty when `detail` < 1.
    static std::vector<engine::Vector3> GetInterpolationPoints(const Point& pointA, const Point& pointB,
                                                               int detail);
    // Reports the segment through `drawLine`: one line from A to B when straight (whatever `detail`),
    // else `detail` pieces along the curve ending on B (none when `detail` < 1).
    static void DrawCurve(const Point& pointA, const Point& pointB, int detail, const DrawLine& drawLine);

private:
    static float Pow(float num, int exp);
};

} // namespace Orvanta::Waypoint
