#pragma once
#include "Kestrion/LevelDataSerializable.h"
#include "Kestrion/LevelType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <string>

namespace Orvanta::Kestrion {

// One catalogue entry: a level template and the kind of scene it runs in.
//
// `Prefab` is the root object of the level template (its Level component is found on it); in the
// catalogue file it is written {"asset": "Prefabs/Levels/<name>"}.
struct LevelData {
    static constexpr const char* kPrefabFolder = "Prefabs/Levels/";

    int Id = 0;
    int Sort = 0;
    // The template's name under "Prefabs/Levels/", for LoadPrefab.
    std::string PrefabName;
    engine::Ref<engine::SceneObject> Prefab;
    LevelType Type = LevelType::Airplanes;

    LevelData() = default;
    // There is no series in an entry: `seriesId` is not kept.
    LevelData(int id, int sort, int seriesId, std::string prefabName, engine::SceneObject* prefab,
              LevelType type);

    // 1 when a.Sort > b.Sort, -1 when less, 0 when equal.
    static int SortAsc(const LevelData& a, const LevelData& b);

    // Id and Sort, and the name of the template object `Prefab` names (empty without one).
    LevelDataSerializable GetSerializable() const;

    // Prefab = the template at "Prefabs/Levels/" + PrefabName (null, with the load error logged,
    // when there is none).
    void LoadPrefab();

    void Describe(engine::Fields& f);
};

} // namespace Orvanta::Kestrion
