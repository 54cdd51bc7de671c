#pragma once
#include "Orvanta/Waypoint/Point.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include <vector>

namespace Orvanta::Waypoint {

// The settings of the path recorder of the authoring tools, which records a path by flying an agent
// by hand. The game carries the settings only; nothing here runs.
class WaypointRecorder : public engine::Component {
public:
    WaypointRecorder() { SetTicks(false, false); }

    void Describe(engine::Fields& f) override {
        f("agent", agent);
        f("originSpeed", originSpeed);
        f("rotationSpeed", rotationSpeed);
        f("isCreateCamera", isCreateCamera);
        f("cameraLocalPosition", cameraLocalPosition);
        f("cameraLocalRotation", cameraLocalRotation);
    }

    engine::Ref<WaypointSimpleAgent> agent;
    float originSpeed = 5;
    float rotationSpeed = 5;
    bool isCreateCamera = true;
    engine::Vector3 cameraLocalPosition;
    engine::Vector3 cameraLocalRotation;

private:
    // Recording state of the tools.
    [[maybe_unused]] bool isRecord = false;
    [[maybe_unused]] engine::RoutineHandle recorderCoroutine;
    [[maybe_unused]] engine::Vector3 smoothInput;
    [[maybe_unused]] std::vector<Point> points;
};

} // namespace Orvanta::Waypoint
