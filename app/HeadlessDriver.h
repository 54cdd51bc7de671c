#pragma once
#include "app/Options.h"

namespace app {

// Runs the loaded game on the virtual clock: every frame lasts exactly `dt`, nothing sleeps, nothing
// is drawn. Stops after --frames, --seconds, or when the game quits.
class HeadlessDriver {
public:
    explicit HeadlessDriver(const Options& options) : options(options) {}
    // Returns the process exit code.
    int Run();

private:
    const Options& options;
};

} // namespace app
