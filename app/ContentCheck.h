#pragma once
#include "engine/data/DataError.h"
#include <string>

namespace Orvanta::Kestrion {
class Level;
}

namespace app {

// Checks the shipped content beyond what the loader checks: the catalogue "LevelsDatabase", every
// level template it names, and the scene each level plays in. Uses the resource root in force.
class ContentCheck {
public:
    // Loads the catalogue, each level and each scene a level needs; appends every problem to
    // `errors` (load errors as the loader reports them, then the checks below). True when none.
    static bool CheckAll(engine::DataErrors& errors);

    // True when `scene` is one a level plays in ("Airplanes", "Ships", "Helicopters"): starting it
    // starts a level, so the content is checked first.
    static bool PlaysALevel(const std::string& scene);

    // A level template `file` whose root carries `level`: a craft with a path agent and a path of
    // at least two points; every scenario entry wakes a non-empty group at a waypoint before its
    // deadline, the deadline within the path, and only enemies of the level's `enemies`; every
    // enemy of `enemies` is set and woken by some entry.
    static bool CheckLevel(const Orvanta::Kestrion::Level& level, const std::string& file,
                           engine::DataErrors& errors);

    // A game scene `name`: it loads, holds one GameManager and one UIManager whose hierarchy has the
    // five screens the game looks up.
    static bool CheckScene(const std::string& name, engine::DataErrors& errors);
};

} // namespace app
