#pragma once
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include <string>

namespace Orvanta::Waypoint {

// One waypoint of a path: a world position, an orientation and tangent handles. Handles are offsets
// from `position`; a point either has one symmetric handle (`uniqueTangent`, `tangent` outgoing and
// its negation incoming) or two independent ones (`tangentL` incoming, `tangentR` outgoing).
struct Point {
    std::string name; // label for the authoring tools
    bool uniqueTangent = true;
    engine::Vector3 position;
    engine::Vector3 rotation; // Euler degrees, taken by agents along the segment leaving this point
    engine::Vector3 tangentL;
    engine::Vector3 tangentR;
    engine::Vector3 tangent;
    int id = 0; // identity within its path, set by WaypointData::AddPoint / Duplicate

    // All vectors zero, one symmetric handle, id 0.
    Point() = default;
    // At `pos` with two independent (zero) handles, id 0.
    explicit Point(engine::Vector3 pos) : uniqueTangent(false), position(pos) {}

    void Describe(engine::Fields& f) {
        f("name", name);
        f("uniqueTangent", uniqueTangent);
        f("position", position);
        f("rotation", rotation);
        f("tangentL", tangentL);
        f("tangentR", tangentR);
        f("tangent", tangent);
        f("id", id);
    }
};

} // namespace Orvanta::Waypoint
