/*
 * Holds one catalogue entry and converts it to plain data, ties it to its level template and
 * describes its fields for loading and saving.
 */
#include "Kestrion/LevelData.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"

namespace Orvanta::Kestrion {

LevelData::LevelData(int id, int sort, int seriesId, std::string prefabName, engine::SceneObject* prefab,
                     LevelType type)
    : Id(id), Sort(sort), PrefabName(std::move(prefabName)), Prefab(prefab), Type(type) {
    (void)seriesId;
}

// Compares instead of subtracting, so extreme Sort values cannot overflow. The result is
// three-way; as a bool, -1 would count as true.
int LevelData::SortAsc(const LevelData& a, const LevelData& b) {
    if (a.Sort > b.Sort) return 1;
    if (a.Sort < b.Sort) return -1;
    return 0;
}

LevelDataSerializable LevelData::GetSerializable() const {
    LevelDataSerializable serializable;
    serializable.Id = Id;
    serializable.Sort = Sort;
    // The name comes from the loaded template, not from the PrefabName member.
    if (const engine::SceneObject* prefab = Prefab.Get()) serializable.PrefabName = prefab->name();
    return serializable;
}

void LevelData::LoadPrefab() {
    Prefab = engine::Resources::LoadTemplate(kPrefabFolder + PrefabName);
}

void LevelData::Describe(engine::Fields& f) {
    f("Id", Id);
    f("Sort", Sort);
    f("PrefabName", PrefabName);
    f("Prefab", Prefab);
    f("Type", Type);
}

} // namespace Orvanta::Kestrion
