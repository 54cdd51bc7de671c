#pragma once
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class Fields;
}

namespace Orvanta::Kestrion {

class EnemyManager;

// One entry of a level's scenario: the group of enemies that wakes when the craft reaches waypoint
// ActivateWaypointId, the waypoint DeactivateWaypointId by which all of them must be dead, and the
// craft's speed mode for the stretch that starts at ActivateWaypointId. Waypoint 0 is the start of
// the path. Where one entry is looked up by a waypoint, the first matching entry of the list wins.
struct LevelWaypointData {
    enum class MovementType : int {
        Default = 0, // the craft's own movementSpeed
        Fast = 1,    // PlayerManager::kFastSpeed
    };

    int ActivateWaypointId = 0;
    int DeactivateWaypointId = 0;
    MovementType Type = MovementType::Default;
    // The group, in wake-up order.
    std::vector<engine::Ref<EnemyManager>> Enemies;

    // Enemies of the group that are dead; a missing (unset or destroyed) enemy counts as dead.
    int DeadCount() const;

    // Data written under the old key "WaypointId" loads into ActivateWaypointId.
    void Describe(engine::Fields& f);
};

} // namespace Orvanta::Kestrion
