/*
 * Gives checked access to the level list and validates the loaded catalogue. Validate gathers its
 * findings as data errors rather than stopping at the first, while GetLevelByIndex throws on a bad
 * index.
 */
#include "Kestrion/LevelsDatabase.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include <stdexcept>
#include <string>

namespace Orvanta::Kestrion {

namespace {

bool HasComponentOf(const engine::SceneObject& object, const engine::TypeInfo& type) {
    for (const auto& component : object.components())
        if (type.isInstance(*component)) return true;
    return false;
}

} // namespace

const LevelData& LevelsDatabase::GetLevelByIndex(int index) const {
    // With 3 levels, index 3 throws and the message names the range 0..2. The check also makes the
    // cast to size_t below sound, as a negative index would turn into a huge one.
    if (index < 0 || index >= Count())
        throw std::out_of_range("LevelsDatabase: level index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(Count() - 1));
    return levels[static_cast<std::size_t>(index)];
}

bool LevelsDatabase::Validate(engine::DataErrors& errors) const {
    // The list may already hold errors from elsewhere, so success means that it did not grow.
    const std::size_t before = errors.size();
    const std::string file = (assetPath().empty() ? std::string("LevelsDatabase") : assetPath()) + ".json";
    if (levels.empty())
        errors.push_back({file, "fields.levels", "the catalogue holds no levels; at least one is needed"});
    // Null while no type "Level" is registered; the component check is then skipped, but a missing
    // template is still reported.
    const engine::TypeInfo* levelType = engine::TypeRegistry::Get().Find("Level");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = levels[i];
        const std::string where = "fields.levels[" + std::to_string(i) + "].Prefab";
        const std::string entry = "level Id " + std::to_string(level.Id);
        const engine::SceneObject* prefab = level.Prefab.Get();
        if (!prefab)
            errors.push_back({file, where, entry + " has no level template"});
        else if (levelType && !HasComponentOf(*prefab, *levelType))
            errors.push_back(
                {file, where, entry + ": template '" + prefab->name() + "' has no Level on its root"});
    }
    return errors.size() == before;
}

void LevelsDatabase::Describe(engine::Fields& f) {
    f("levels", levels);
}

} // namespace Orvanta::Kestrion
