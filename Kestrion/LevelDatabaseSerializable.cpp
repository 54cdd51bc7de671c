/*
 * Describes the plain catalogue as a single list under "Levels".
 */
#include "Kestrion/LevelDatabaseSerializable.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

void LevelDatabaseSerializable::Describe(engine::Fields& f) {
    f("Levels", Levels);
}

} // namespace Orvanta::Kestrion
