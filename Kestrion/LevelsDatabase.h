#pragma once
#include "Kestrion/LevelData.h"
#include "engine/data/DataAsset.h"
#include "engine/data/DataError.h"
#include <vector>

namespace Orvanta::Kestrion {

// The level catalogue, a data asset loaded as "LevelsDatabase": the ordered list of levels, in play
// order. It owns its entries.
class LevelsDatabase : public engine::DataAsset {
public:
    int Count() const { return static_cast<int>(levels.size()); }
    // The entry at `index`; throws std::out_of_range outside 0..Count()-1.
    const LevelData& GetLevelByIndex(int index) const;
    // Makes `newLevels` the catalogue's list (moved in, not copied).
    void SetLevels(std::vector<LevelData> newLevels) { levels = std::move(newLevels); }

    // Appends an error for an empty catalogue and for every entry without a level template (or, once
    // a type "Level" is registered, whose template root has no Level); true when none was found.
    bool Validate(engine::DataErrors& errors) const;

    void Describe(engine::Fields& f) override;

private:
    std::vector<LevelData> levels;
};

} // namespace Orvanta::Kestrion
