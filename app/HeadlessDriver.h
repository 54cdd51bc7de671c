#pragma once
#include "app/Options.h"

namespace app {

class GameSession;

// Runs the loaded game on the virtual clock: every frame lasts exactly `dt`, nothing sleeps, nothing
// is drawn. Stops after --frames, --seconds, when the game quits or when the session is finished.
class HeadlessDriver {
public:
    HeadlessDriver(const Options& options, GameSession& session) : options(options), session(session) {}
    // Returns the process exit code.
    int Run();

private:
    const Options& options;
    GameSession& session;
};

} // namespace app
