/*
 * Keeps the ordered point list of a path: checked access, appending with a fresh id, and removal
 * by reference or index. Duplicate goes through the checked operator and then AddPoint, so ids are
 * assigned in one place.
 */
#include "Orvanta/Waypoint/WaypointData.h"
#include <algorithm>
#include <stdexcept>
#include <string>

namespace Orvanta::Waypoint {

namespace {
// An empty list rejects every index, including the -1 that last() passes for it.
void CheckIndex(int index, int length) {
    if (index < 0 || index >= length)
        throw std::out_of_range("WaypointData: point index " + std::to_string(index) + " outside 0.." +
                                std::to_string(length - 1));
}
} // namespace

Point& WaypointData::operator[](int index) {
    CheckIndex(index, length());
    return points[static_cast<std::size_t>(index)];
}

const Point& WaypointData::operator[](int index) const {
    CheckIndex(index, length());
    return points[static_cast<std::size_t>(index)];
}

// The parameter is a copy, so an element of this same list may be passed even though push_back can
// reallocate. The returned reference lasts only until the list next reallocates or that point is
// moved by an erase.
Point& WaypointData::AddPoint(Point point) {
    point.id = length();
    points.push_back(std::move(point));
    return points.back();
}

Point& WaypointData::Duplicate(int index) {
    // Copied before appending: growing the list may move the original.
    Point copy = (*this)[index];
    return AddPoint(std::move(copy));
}

void WaypointData::RemovePoint(const Point& point) {
    const bool idInUse =
        std::any_of(points.begin(), points.end(), [&](const Point& p) { return p.id == point.id; });
    if (!idInUse) return;
    // Ids can repeat after a removal, so the address decides which point goes. After the erase,
    // `point` no longer refers to the removed element.
    auto it = std::find_if(points.begin(), points.end(), [&](const Point& p) { return &p == &point; });
    if (it != points.end()) points.erase(it);
}

void WaypointData::RemovePoint(int index) {
    if (index >= 0 && index < length()) points.erase(points.begin() + index);
}

} // namespace Orvanta::Waypoint
