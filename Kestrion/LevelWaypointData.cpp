/*
 * Counts the dead of a waypoint's group and describes the entry's fields for loading.
 */
#include "Kestrion/LevelWaypointData.h"
#include "Kestrion/EnemyManager.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

int LevelWaypointData::DeadCount() const {
    int dead = 0;
    // The null test comes first, so IsDie is not called through an empty reference.
    for (const auto& enemy : Enemies)
        dead += !enemy || enemy->IsDie();
    return dead;
}

void LevelWaypointData::Describe(engine::Fields& f) {
    f("ActivateWaypointId", ActivateWaypointId).formerly("WaypointId");
    f("DeactivateWaypointId", DeactivateWaypointId);
    f("Type", Type);
    f("Enemies", Enemies);
}

} // namespace Orvanta::Kestrion
