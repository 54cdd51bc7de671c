#pragma once

namespace app {

// The types the game's data files name: the engine's, the shared library's and the game's.
class GameTypes {
public:
    // Registers all of them with the process-wide type registry; later calls do nothing.
    static void Register();
};

} // namespace app
