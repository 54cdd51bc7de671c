#pragma once
#include "Kestrion/LevelDataSerializable.h"
#include <vector>

namespace Orvanta::Kestrion {

// A whole catalogue as plain data.
struct LevelDatabaseSerializable {
    std::vector<LevelDataSerializable> Levels;

    void Describe(engine::Fields& f);
};

} // namespace Orvanta::Kestrion
