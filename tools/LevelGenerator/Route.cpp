/*
 * Samples the waypoints once, in the constructor, into three parallel tables (position, arc
 * length, time) that the lookups then read. Lookups by arc length go through Segment, the one by
 * time searches the time table, and both interpolate between two neighbouring samples. Waypoint k
 * is entry k * kPlayerDetail, which holds only while each stretch adds exactly kPlayerDetail
 * samples.
 */
#include "Route.h"
#include "Orvanta/Waypoint/WaypointUtility.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace level_generator {

using engine::Vector3;

namespace {
constexpr double kFrame = 1.0 / 60; // the frame the timing estimate assumes
}

// Zero is along +z and 90 along +x; the direction's height plays no part.
float HeadingDegrees(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * 180 / kPi;
}

// Needs at least two waypoints: the first is read unchecked, and Segment counts back two entries
// from the table's end.
Route::Route(const std::vector<Vector3>& positions, float speed, const std::vector<GroupSpec>& groups) {
    const std::size_t n = positions.size();
    for (std::size_t i = 0; i < n; ++i) {
        Orvanta::Waypoint::Point p;
        p.name = "P" + std::to_string(i);
        p.uniqueTangent = true;
        p.position = positions[i];
        Vector3 before = positions[i > 0 ? i - 1 : i];
        Vector3 after = positions[i + 1 < n ? i + 1 : i];
        // Catmull-Rom handles: a sixth of the chord through the neighbours (a third at the ends).
        p.tangent = (after - before) * (i == 0 || i + 1 == n ? 1.0f / 3 : 1.0f / 6);
        p.rotation = {0, HeadingDegrees(after - before), 0};
        p.id = static_cast<int>(i);
        points.push_back(p);
    }
    samples.push_back(positions[0]);
    arcs.push_back(0);
    times.push_back(0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Starts again from the craft's own speed, so a Fast group speeds up one stretch and not
        // those after it.
        float stretchSpeed = speed;
        // The first entry waking at a waypoint sets the next stretch's speed; never at the start.
        for (const GroupSpec& g : groups)
            if (g.wake == static_cast<int>(i)) {
                if (g.fast && i > 0) stretchSpeed = kFastSpeed;
                break;
            }
        for (Vector3 s : Orvanta::Waypoint::WaypointUtility::GetInterpolationPoints(points[i], points[i + 1],
                                                                                    kPlayerDetail)) {
            // At speed 8 a frame covers about 0.133 units, so a step of 0.5 is 3.75 frames and is
            // charged as 4, about 0.067 s. The small subtraction below keeps float error from
            // adding a frame to an exact multiple.
            float step = Vector3::Distance(samples.back(), s);
            // The agent spends whole frames per sample: the rest of a step beyond it is dropped.
            double frames = std::ceil(step / (stretchSpeed * kFrame) - 1e-6);
            samples.push_back(s);
            arcs.push_back(arcs.back() + step);
            times.push_back(times.back() + frames * kFrame);
        }
    }
}

float Route::ArcOfWaypoint(int k) const {
    return arcs[static_cast<std::size_t>(k) * kPlayerDetail];
}

float Route::TimeOfWaypoint(int k) const {
    return static_cast<float>(times[static_cast<std::size_t>(k) * kPlayerDetail]);
}

float Route::ArcAtTime(float t) const {
    if (t <= 0) return 0;
    // The sample before the one found is strictly earlier than t, so the division below is never
    // by zero, even where samples share a time.
    auto it = std::lower_bound(times.begin(), times.end(), static_cast<double>(t));
    if (it == times.end()) {
        std::size_t last = times.size() - 1;
        double pace = (arcs[last] - arcs[last - 1]) / (times[last] - times[last - 1]);
        return static_cast<float>(arcs[last] + pace * (t - times[last]));
    }
    std::size_t i = static_cast<std::size_t>(it - times.begin());
    if (i == 0) return 0;
    double f = (t - times[i - 1]) / (times[i] - times[i - 1]);
    return static_cast<float>(arcs[i - 1] + f * (arcs[i] - arcs[i - 1]));
}

Vector3 Route::PositionAt(float s) const {
    if (s <= 0) return samples.front();
    // The direction is level, so points past the end keep the last sample's height.
    if (s >= arcs.back()) return samples.back() + DirectionAt(s) * (s - arcs.back());
    std::size_t i = Segment(s);
    float f = (s - arcs[i]) / (arcs[i + 1] - arcs[i]);
    return Vector3::LerpUnclamped(samples[i], samples[i + 1], f);
}

Vector3 Route::DirectionAt(float s) const {
    std::size_t i = Segment(std::clamp(s, 0.0f, arcs.back() - 1e-3f));
    Vector3 d = samples[i + 1] - samples[i];
    d.y = 0;
    return d.Normalized();
}

Vector3 Route::RightAt(float s) const {
    return Vector3::Cross(Vector3::up(), DirectionAt(s)).Normalized();
}

std::size_t Route::Segment(float s) const {
    // Searching for the first greater arc length passes over repeated samples, so a zero-length
    // segment is not picked inside the route. The cap keeps entry i + 1 valid at the very end.
    auto it = std::upper_bound(arcs.begin(), arcs.end(), s);
    std::size_t i = static_cast<std::size_t>(it - arcs.begin());
    return std::min(i == 0 ? 0 : i - 1, arcs.size() - 2);
}

} // namespace level_generator
