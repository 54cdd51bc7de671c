/*
 * Answers geometric queries on a stored path in three forms: one position at a fraction of the
 * path, a list of samples, and lines for a preview. Sampling and preview walk the segments through
 * NextPointIndex, which obeys completeTrail, while the position query obeys its own loop argument,
 * so the two can differ on whether the path closes. The path is read again on each call, and the
 * curve formulas come from WaypointUtility.
 */
#include "Orvanta/Waypoint/WaypointBaseAgent.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include <cmath>

namespace Orvanta::Waypoint {

using engine::Vector3;

WaypointBaseAgent::WaypointBaseAgent()
    : pointColor(engine::Color32(18, 192, 232, 255).ToColor()),
      // The authoring colours take the HSV numbers exactly as the tools wrote them.
      selectedPointColor(engine::Color::HSVToRGB(33, 77, 90)),
      tangentColor(engine::Color::HSVToRGB(145, 73, 96)) {
    // A derived constructor runs after this one and can switch ticking on, as WaypointSimpleAgent
    // does.
    SetTicks(false, false);
}

// WaypointSimpleAgent calls this before adding its own fields. drawTrail is not among the fields;
// it starts true and changes only through SetDrawTrail.
void WaypointBaseAgent::Describe(engine::Fields& f) {
    f("waypointData", waypointData);
    f("completeTrail", completeTrail);
    f("drawTrailAA", drawTrailAA);
    f("drawTrailGizmos", drawTrailGizmos);
    f("trailAAWidth", trailAAWidth);
    f("trailDetailLevel", trailDetailLevel);
    f("trailColor", trailColor);
    f("pointColor", pointColor);
    f("selectedPointColor", selectedPointColor);
    f("tangentColor", tangentColor);
}

Vector3 WaypointBaseAgent::GetPositionOnTrail(float fractor, bool loop) const {
    const Waypoint::WaypointData* data = waypointData.Get();
    // GetPosition dereferences the path and indexes its points unchecked, so both cases must end
    // here.
    if (!data || data->points.empty()) return transform().position();
    return GetPosition(NormalizeFactor(fractor), loop);
}

std::vector<Vector3> WaypointBaseAgent::GetInterpolationPoints() const {
    std::vector<Vector3> samples;
    const Waypoint::WaypointData* data = waypointData.Get();
    if (!data || trailDetailLevel < 1) return samples;
    const int count = data->length();
    samples.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(trailDetailLevel));
    for (int i = 0; i < count; ++i) {
        const int next = NextPointIndex(i, count);
        if (next < 0) break;
        const std::vector<Vector3> segment = WaypointUtility::GetInterpolationPoints(
            TransformPoint(data->points[i]), TransformPoint(data->points[next]), trailDetailLevel);
        samples.insert(samples.end(), segment.begin(), segment.end());
    }
    return samples;
}

// Entry i points at point i of the asset, an order WaypointSimpleAgent relies on when it indexes
// the list by waypoint number.
std::vector<const Point*> WaypointBaseAgent::GetWaypoints() const {
    std::vector<const Point*> list;
    if (const Waypoint::WaypointData* data = waypointData.Get()) {
        list.reserve(data->points.size());
        for (const Point& point : data->points)
            list.push_back(&point);
    }
    return list;
}

void WaypointBaseAgent::DrawTrailPreview(const WaypointUtility::DrawLine& drawLine) const {
    const Waypoint::WaypointData* data = waypointData.Get();
    if (!drawTrail || !drawTrailGizmos || trailDetailLevel == 0 || !data) return;
    const int count = data->length();
    for (int i = 0; i < count; ++i) {
        const int next = NextPointIndex(i, count);
        if (next < 0) break;
        WaypointUtility::DrawCurve(data->points[i], data->points[next], trailDetailLevel, drawLine);
    }
}

int WaypointBaseAgent::NextPointIndex(int index, int count) const {
    // A closed path with a single point yields 0 for index 0, a segment from that point to itself.
    if (index + 1 < count) return index + 1;
    return completeTrail ? 0 : -1;
}

int WaypointBaseAgent::NormalizeIndex(int index, bool loop, int count) {
    if (index == count) return loop ? 0 : count - 1;
    return index;
}

float WaypointBaseAgent::NormalizeFactor(float factor) {
    // A non-finite fraction has no place on the path; it would reach an integer conversion below.
    if (!std::isfinite(factor)) return 0.0f;
    // Subtracting the floor also lifts negatives: -1.25 minus -2 gives 0.75. Exactly -1 skips this
    // step and becomes 0 in the next.
    if (std::fabs(factor) > 1.0f) factor -= std::floor(factor);
    if (factor < 0.0f) factor += 1.0f;
    return factor;
}

Vector3 WaypointBaseAgent::GetPosition(float factor, bool loop) const {
    const std::vector<Point>& points = waypointData.Get()->points;
    const int count = static_cast<int>(points.size());
    // Each segment takes an equal share of the factor, whatever its length. With 4 points and
    // factor 0.5, an open path gives s = 1.5, halfway in curve parameter from point 1 to point 2;
    // a loop gives s = 2, which is point 2.
    const float s = static_cast<float>(loop ? count : count - 1) * factor;
    const int i0 = NormalizeIndex(static_cast<int>(std::floor(s)), loop, count);
    // At factor 1 on an open path of 4 points, s is 3 and both indices end up 3, so the read stays
    // inside the list.
    const int i1 = NormalizeIndex(i0 + 1, loop, count);
    const Point& a = points[static_cast<std::size_t>(i0)];
    const Point& b = points[static_cast<std::size_t>(i1)];
    return WaypointUtility::CubicBezier(a.position, WaypointUtility::OutgoingControlPoint(a),
                                        WaypointUtility::IncomingControlPoint(b), b.position,
                                        std::fmod(s, 1.0f));
}

} // namespace Orvanta::Waypoint
