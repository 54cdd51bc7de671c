#include "Orvanta/RegisterTypes.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointRecorder.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/data/TypeRegistry.h"

namespace Orvanta {

void RegisterTypes(engine::TypeRegistry& registry) {
    using namespace Waypoint;
    registry.Register<WaypointData>("WaypointData");
    registry.Register<WaypointSimpleAgent>("WaypointSimpleAgent");
    registry.Register<WaypointRecorder>("WaypointRecorder");
    registry.RegisterEnum<RotateType>({{"LookAt", RotateType::LookAt},
                                       {"WaypointsData", RotateType::WaypointsData},
                                       {"None", RotateType::None}});
}

} // namespace Orvanta
