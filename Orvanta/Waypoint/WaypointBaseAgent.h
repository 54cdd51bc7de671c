#pragma once
#include "Orvanta/Waypoint/Point.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointUtility.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include <vector>

namespace Orvanta::Waypoint {

// Base of the components that follow a waypoint path: the path, its sampling settings and geometric
// queries. Path coordinates are world coordinates, used as stored. Consecutive points are joined by
// `trailDetailLevel` samples each; with `completeTrail` a last segment leads back to the first point.
class WaypointBaseAgent : public engine::Component {
public:
    void Describe(engine::Fields& f) override;

    bool CompleteTrail() const { return completeTrail; }
    void SetCompleteTrail(bool value) { completeTrail = value; }
    bool DrawTrailAA() const { return drawTrailAA; }
    void SetDrawTrailAA(bool value) { drawTrailAA = value; }
    bool DrawTrailGizmos() const { return drawTrailGizmos; }
    void SetDrawTrailGizmos(bool value) { drawTrailGizmos = value; }
    int TrailAAWidth() const { return trailAAWidth; }
    void SetTrailAAWidth(int value) { trailAAWidth = value; }
    int TrailDetailLevel() const { return trailDetailLevel; }
    void SetTrailDetailLevel(int value) { trailDetailLevel = value; }
    // The path; nullptr when none is set.
    Waypoint::WaypointData* WaypointData() const { return waypointData.Get(); }
    void SetWaypointData(Waypoint::WaypointData* value) { waypointData = value; }
    bool DrawTrail() const { return drawTrail; }
    void SetDrawTrail(bool value) { drawTrail = value; }
    engine::Color TrailColor() const { return trailColor; }
    void SetTrailColor(engine::Color value) { trailColor = value; }
    engine::Color PointColor() const { return pointColor; }
    void SetPointColor(engine::Color value) { pointColor = value; }
    engine::Color SelectedPointColor() const { return selectedPointColor; }
    void SetSelectedPointColor(engine::Color value) { selectedPointColor = value; }
    engine::Color TangentColor() const { return tangentColor; }

    // The point at fraction `fractor` of the path, on the cubic curves between the points (straight
    // segments included). `fractor` is wrapped into 0..1 first (1.25 → 0.25, -0.25 → 0.75, 2 → 0; 1
    // stays 1); with `loop` the closing segment counts, so 1 is the first point, else the last. The
    // object's own world position when no path (or an empty one) is set.
    engine::Vector3 GetPositionOnTrail(float fractor, bool loop) const;
    // Every sample of the path in order: (N - 1) × trailDetailLevel of them for N points on an open
    // path, N × trailDetailLevel on a closed one. Sample k × trailDetailLevel - 1 is point k (k >= 1;
    // on a closed path the last sample is point 0 again); point 0 itself is not a sample. Empty when
    // no path is set or trailDetailLevel < 1.
    std::vector<engine::Vector3> GetInterpolationPoints() const;
    // The path's points, shared with the data asset, in a new list; empty when no path is set.
    std::vector<const Point*> GetWaypoints() const;
    // A copy of `point` in world coordinates (path coordinates already are).
    Point TransformPoint(const Point& point) const { return point; }
    // A copy of `point` in path coordinates.
    Point InverseTransformPoint(const Point& point) const { return point; }

    // The trail preview of the authoring tools, for debug overlays: when DrawTrail, DrawTrailGizmos,
    // a non-zero TrailDetailLevel and a path are all set, draws every segment (the closing one only
    // with CompleteTrail) with WaypointUtility::DrawCurve. Draw the lines in TrailColor.
    void DrawTrailPreview(const WaypointUtility::DrawLine& drawLine) const;

protected:
    WaypointBaseAgent();

    engine::Ref<Waypoint::WaypointData> waypointData;
    bool completeTrail = false;
    bool drawTrailAA = true;
    bool drawTrailGizmos = true;
    int trailAAWidth = 10;
    int trailDetailLevel = 20;
    engine::Color trailColor = engine::Color::white();
    engine::Color pointColor;
    engine::Color selectedPointColor;
    engine::Color tangentColor;

private:
    // The index of the segment's far end, or -1 when point `index` starts no segment.
    int NextPointIndex(int index, int count) const;
    // `index` equal to `count` becomes 0 with `loop`, else count - 1; other indices are kept.
    static int NormalizeIndex(int index, bool loop, int count);
    // Wraps `factor` into 0..1.
    static float NormalizeFactor(float factor);
    engine::Vector3 GetPosition(float factor, bool loop) const;

    bool drawTrail = true;
};

} // namespace Orvanta::Waypoint
