/*
 * Describes the plain entry's fields by key, so a catalogue entry can be read or written.
 */
#include "Kestrion/LevelDataSerializable.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

void LevelDataSerializable::Describe(engine::Fields& f) {
    f("Id", Id);
    f("Sort", Sort);
    f("SeriesId", SeriesId);
    f("PrefabName", PrefabName);
}

} // namespace Orvanta::Kestrion
