#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "Orvanta/Helpers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include <algorithm>

namespace Orvanta::Waypoint {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float arrivalDistance = 0.01f;
}

WaypointSimpleAgent::WaypointSimpleAgent() {
    SetTicks(true, false);
}

void WaypointSimpleAgent::Describe(engine::Fields& f) {
    WaypointBaseAgent::Describe(f);
    f("playOnAwake", playOnAwake);
    f("originSpeed", originSpeed);
    f("rotationType", rotationType);
    f("rotationSpeed", rotationSpeed);
}

int WaypointSimpleAgent::WaypointIndex() const {
    return sampledDetailLevel > 0 ? currentPointIndex / sampledDetailLevel : 0;
}

float WaypointSimpleAgent::NormalizeDistanceTraveled() const {
    if (interpolationPoints.empty()) return 0.0f;
    return Helpers::ToAnotherSystemValue(static_cast<float>(currentPointIndex), 0.0f,
                                         static_cast<float>(interpolationPoints.size()), 0.0f, 1.0f);
}

float WaypointSimpleAgent::NormalizeWaypoint(int waypoint) const {
    if (interpolationPoints.empty()) return 0.0f;
    const float share = static_cast<float>(waypoint) * static_cast<float>(sampledDetailLevel) /
                        static_cast<float>(interpolationPoints.size());
    return std::clamp(share, 0.0f, 1.0f);
}

void WaypointSimpleAgent::Wake() {
    waypoints = GetWaypoints();
    interpolationPoints = GetInterpolationPoints();
    currentPointIndex = 0;
    sampledDetailLevel = trailDetailLevel;
    // An open path may step one past its last sample: that step reports the last waypoint.
    const int count = static_cast<int>(interpolationPoints.size());
    lastPointIndex = completeTrail ? count - 1 : count;
    if (playOnAwake) isPlay = true;
}

void WaypointSimpleAgent::FrameTick() {
    if (!isPlay || interpolationPoints.empty()) return;
    const float deltaTime = engine::Time::deltaTime();
    engine::Transform& t = transform();
    const int lastSample = static_cast<int>(interpolationPoints.size()) - 1;
    Pose pose = ReadPose(t);
    // Something else moved the object: the kept look rotation no longer points along the travel.
    if (!engine::Identical(pose.position, lookFrom)) lookIndex = -1;

    const float distance =
        Vector3::Distance(pose.position, interpolationPoints[std::min(currentPointIndex, lastSample)]);
    // Handlers may have moved or turned the object.
    if (distance <= arrivalDistance && Arrive()) pose = ReadPose(t);

    const Vector3 target = interpolationPoints[std::min(currentPointIndex, lastSample)];
    const Vector3 position = Vector3::MoveTowards(pose.position, target, originSpeed * deltaTime);
    t.SetPosition(position);
    lookFrom = position;
    Turn(t, pose.rotation, distance, position, target, deltaTime);
}

WaypointSimpleAgent::Pose WaypointSimpleAgent::ReadPose(const engine::Transform& t) {
    // A root's world pose is its local pose; reading it so skips rebuilding the world matrix, which
    // every move of the previous tick has invalidated.
    if (!t.parent()) return {t.localPosition(), t.localRotation()};
    return {t.position(), t.rotation()};
}

bool WaypointSimpleAgent::Arrive() {
    const int next = std::clamp(currentPointIndex + 1, 0, lastPointIndex);
    // Resting on the last sample reports nothing again (also with one sample per segment).
    if (next == currentPointIndex) return false;
    currentPointIndex = next;
    if (currentPointIndex % sampledDetailLevel != 0) return false;

    const int waypoint = currentPointIndex / sampledDetailLevel;
    CameToPointEventArgs reached;
    reached.DetailWaypointIndex = currentPointIndex;
    reached.WaypointIndex = waypoint;
    reached.Point = waypoints[static_cast<std::size_t>(waypoint)];
    OnWaypointComplete.Raise(this, reached);
    if (waypoint == static_cast<int>(waypoints.size()) - 1) {
        const CameToPointEventArgs pathEnd = reached;
        OnPathComplete.Raise(this, pathEnd);
    }
    return true;
}

void WaypointSimpleAgent::Turn(engine::Transform& t, Quaternion rotation, float distance, Vector3 position,
                               Vector3 target, float deltaTime) {
    switch (rotationType) {
    case RotateType::LookAt: {
        if (distance < arrivalDistance) return;
        const Vector3 direction = target - position;
        if (direction == Vector3::zero()) return;
        // Each move goes straight at the sample, so while the agent alone moves its object toward the
        // same sample, the direction of travel, and with it the look rotation, stays the same.
        if (lookIndex != currentPointIndex) {
            look = Quaternion::LookRotation(direction, Vector3::up());
            lookIndex = currentPointIndex;
        }
        t.SetRotation(Quaternion::Lerp(rotation, look, rotationSpeed * deltaTime));
        return;
    }
    case RotateType::WaypointsData: {
        const Vector3 euler = waypoints[static_cast<std::size_t>(WaypointIndex())]->rotation;
        t.SetRotation(
            Quaternion::RotateTowards(rotation, Quaternion::Euler(euler), rotationSpeed * deltaTime));
        return;
    }
    case RotateType::None:
        return;
    }
}

} // namespace Orvanta::Waypoint
