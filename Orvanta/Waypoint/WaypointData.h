#pragma once
#include "Orvanta/Waypoint/Point.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Fields.h"
#include <vector>

namespace Orvanta::Waypoint {

// A data asset holding one path: its points in order ("Paths/<name>.json", field "points").
//
// The list owns its points. Agents keep pointers to them from their wake hook on, so edit the list
// (AddPoint, Duplicate, RemovePoint, SetPoints, resizing `points`) only while no agent on this path is
// awake; editing is for authoring tools and tests, the game only reads paths.
class WaypointData : public engine::DataAsset {
public:
    std::vector<Point> points;

    void Describe(engine::Fields& f) override { f("points", points); }

    // Number of points.
    int length() const { return static_cast<int>(points.size()); }
    // The point at `index`; throws std::out_of_range outside 0..length-1. Assigning through the
    // reference replaces the point's fields in place.
    Point& operator[](int index);
    const Point& operator[](int index) const;
    // The point at length - 1; throws std::out_of_range on an empty path.
    Point& last() { return (*this)[length() - 1]; }
    const Point& last() const { return (*this)[length() - 1]; }

    // Appends `point` with its id set to the current length; returns the stored point.
    Point& AddPoint(Point point);
    // Appends a copy of the point at `index` (checked as operator[]) with its id set to the current
    // length; returns the stored copy.
    Point& Duplicate(int index);
    // Removes `point` itself (matched by address) when the list holds a point with its id; a point
    // that is not in the list, or an equal copy of one, removes nothing. Ids are not renumbered, so a
    // later AddPoint or Duplicate may repeat an id still in use.
    void RemovePoint(const Point& point);
    // Removes the point at `index` when 0 <= index < length; otherwise does nothing.
    void RemovePoint(int index);
    // Makes `list` the asset's point list (moved in, not copied).
    void SetPoints(std::vector<Point> list) { points = std::move(list); }

    // Enumeration in list order.
    auto begin() { return points.begin(); }
    auto end() { return points.end(); }
    auto begin() const { return points.begin(); }
    auto end() const { return points.end(); }
};

} // namespace Orvanta::Waypoint
