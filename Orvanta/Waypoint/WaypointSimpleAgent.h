#pragma once
#include "Orvanta/Waypoint/Point.h"
#include "Orvanta/Waypoint/WaypointBaseAgent.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/data/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include <cstdint>
#include <vector>

namespace Orvanta::Waypoint {

// How an agent turns while it travels.
enum class RotateType : std::int32_t {
    LookAt = 0,        // face the direction of travel
    WaypointsData = 1, // turn to the stored rotation of the waypoint last passed
    None = 2,          // never turn
};

// Sent with an agent's waypoint events.
class CameToPointEventArgs : public engine::EventArgs {
public:
    int DetailWaypointIndex = 0;            // the sample index the agent reached (waypoint × detail level)
    int WaypointIndex = 0;                  // the waypoint reached
    const Waypoint::Point* Point = nullptr; // that waypoint, shared with the path asset
};

// Moves its object along a path at a constant speed, sample by sample, turns it by `rotationType` and
// reports each waypoint it reaches. The path is sampled once, in the wake hook; from there the agent
// sets off from wherever its object stands toward sample 0. Waypoint 0 is never reported.
//
// Each frame tick while playing: (1) arrival — within 0.01 of the sample it heads for, it takes the
// next one, and when that completes a segment it raises OnWaypointComplete, then OnPathComplete at
// the path's last waypoint; (2) move — toward the sample it now heads for, by at most OriginSpeed ×
// deltaTime, never past it; (3) turn — LookAt blends toward the heading by RotationSpeed × deltaTime
// (not while it stood on a sample at the start of the tick), WaypointsData turns by at most
// RotationSpeed × deltaTime degrees toward the stored rotation of the waypoint last passed. Handlers
// run inside the tick: a speed they set already drives the move of that tick, and a Stop they call
// takes effect from the next tick.
//
// The end of a path: on a closed path the last waypoint is reported, then the agent travels the
// closing segment and comes to rest on waypoint 0 without further events. On an open path, reaching
// the last sample (the last waypoint) reports it — OnWaypointComplete, then OnPathComplete, with
// WaypointIndex the last waypoint's index — and the agent rests there; WaypointIndex keeps that index.
// The detail level and closedness in force at the wake hook hold for the agent's whole life.
class WaypointSimpleAgent : public WaypointBaseAgent {
public:
    WaypointSimpleAgent();

    void Describe(engine::Fields& f) override;

    // A waypoint other than the first was reached; sender is the agent.
    engine::EventHandler<CameToPointEventArgs> OnWaypointComplete;
    // The last waypoint of the path was reached (raised after OnWaypointComplete, same values).
    engine::EventHandler<CameToPointEventArgs> OnPathComplete;

    // Moves from the next frame tick on, toward the sample it was heading for.
    void Play() { isPlay = true; }
    // Stays where it is; position, rotation and progress are kept.
    void Stop() { isPlay = false; }
    bool IsPlaying() const { return isPlay; }

    // World units per second.
    float OriginSpeed() const { return originSpeed; }
    void SetOriginSpeed(float value) { originSpeed = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    RotateType RotationType() const { return rotationType; }
    void SetRotationType(RotateType value) { rotationType = value; }
    // LookAt: interpolation factor per second; WaypointsData: degrees per second.
    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float value) { rotationSpeed = value; }

    // The index of the waypoint last passed (0 until waypoint 1 is reached).
    int WaypointIndex() const;
    // The share of samples passed, 0 up to (count - 1) / count, and 1 at the end of an open path;
    // 0 when there are no samples.
    float NormalizeDistanceTraveled() const;
    // Where waypoint `waypoint` lies on the same scale (the share of samples passed on reaching it),
    // clamped to 0..1; 0 when there are no samples.
    float NormalizeWaypoint(int waypoint) const;

protected:
    void Wake() override;
    void FrameTick() override;

private:
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    static Pose ReadPose(const engine::Transform& t);

    // Takes the next sample; raises the waypoint events when that completes a segment (returns true).
    bool Arrive();
    void Turn(engine::Transform& t, engine::Quaternion rotation, float distance, engine::Vector3 position,
              engine::Vector3 target, float deltaTime);

    bool playOnAwake = false;
    float originSpeed = 0;
    RotateType rotationType = RotateType::LookAt;
    float rotationSpeed = 0.01f;

    std::vector<const Point*> waypoints;
    std::vector<engine::Vector3> interpolationPoints;
    int currentPointIndex = 0; // the sample heading for; one past the last at the end of an open path
    int lastPointIndex = 0;    // the largest currentPointIndex
    int sampledDetailLevel = 0;
    bool isPlay = false;
    // The look rotation toward sample `lookIndex`, valid while the object stays where this agent
    // last put it (`lookFrom`); -1 when there is none.
    int lookIndex = -1;
    engine::Vector3 lookFrom;
    engine::Quaternion look;
};

} // namespace Orvanta::Waypoint
