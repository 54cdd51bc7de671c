#pragma once
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <initializer_list>

namespace waypoint_test {

// Points along +X at the given x, without handles (straight segments).
inline void FillLine(Orvanta::Waypoint::WaypointData& path, std::initializer_list<float> xs) {
    for (float x : xs)
        path.AddPoint(Orvanta::Waypoint::Point(engine::Vector3(x, 0, 0)));
}

// An agent on `path` standing at `start`, set up by `configure` before its wake hook runs.
template <class Configure>
Orvanta::Waypoint::WaypointSimpleAgent& MakeAgent(engine::testing::World& world,
                                                  Orvanta::Waypoint::WaypointData* path,
                                                  engine::Vector3 start, Configure&& configure) {
    engine::SceneObject* object = world.CreateObject("Agent");
    object->SetActive(false);
    auto& agent = object->AddComponent<Orvanta::Waypoint::WaypointSimpleAgent>();
    agent.SetWaypointData(path);
    object->transform().SetPosition(start);
    configure(agent);
    object->SetActive(true);
    return agent;
}

inline Orvanta::Waypoint::WaypointSimpleAgent&
MakeAgent(engine::testing::World& world, Orvanta::Waypoint::WaypointData* path, engine::Vector3 start = {}) {
    return MakeAgent(world, path, start, [](Orvanta::Waypoint::WaypointSimpleAgent&) {});
}

} // namespace waypoint_test
