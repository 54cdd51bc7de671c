#pragma once
#include "LevelSpec.h"
#include "Orvanta/Waypoint/Point.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace level_generator {

constexpr float kPi = 3.14159265f;
constexpr int kPlayerDetail = 20; // the crafts' trailDetailLevel (Prefabs/Player/*)
constexpr float kFastSpeed = 15;  // a craft's speed on a Fast stretch

float HeadingDegrees(engine::Vector3 direction);

// A route as the craft's path agent sees it: its points with smooth handles, and the polyline of its
// samples (starting at waypoint 0) with arc lengths and the time the craft reaches each.
class Route {
public:
    Route(const std::vector<engine::Vector3>& positions, float speed, const std::vector<GroupSpec>& groups);

    const std::vector<Orvanta::Waypoint::Point>& Points() const { return points; }
    float Length() const { return arcs.back(); }
    float Duration() const { return static_cast<float>(times.back()); }
    float ArcOfWaypoint(int k) const;
    float TimeOfWaypoint(int k) const;
    // The craft's arc length at time t (beyond the end: continuing at the last stretch's pace).
    float ArcAtTime(float t) const;
    // The point at arc length s (beyond the end: along the last direction).
    engine::Vector3 PositionAt(float s) const;
    // The horizontal direction of travel at arc length s.
    engine::Vector3 DirectionAt(float s) const;
    engine::Vector3 RightAt(float s) const;

private:
    std::size_t Segment(float s) const;

    std::vector<Orvanta::Waypoint::Point> points;
    std::vector<engine::Vector3> samples;
    std::vector<float> arcs;
    std::vector<double> times;
};

} // namespace level_generator
