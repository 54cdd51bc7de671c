#pragma once
#include "app/AutoplayBot.h"
#include "app/GameEventLog.h"
#include "app/Options.h"
#include <memory>

namespace app {

// What the command line adds around the engine's frames, for either driver: the autoplay bot
// (--autoplay, and --demo, which plays in Play mode unless told otherwise), the event report (--events
// as JSON lines, else --demo as readable lines, on stdout) and the demo's end (once three levels have
// been completed or failed).
class GameSession {
public:
    // Levels the demo plays before it stops.
    static constexpr int kDemoLevels = 3;
    // The demo keeps the last outcome screen up this long, game seconds.
    static constexpr double kDemoTailSeconds = 1.5;

    // Subscribes to the game's events at once: create it before the first scene loads.
    explicit GameSession(const Options& options);

    // The drivers call these around every frame.
    void BeforeFrame();
    void AfterFrame();
    // True once the demo has played its levels.
    bool IsFinished() const { return finished; }

    const AutoplayBot* bot() const { return autoplay.get(); }
    const GameEventLog* events() const { return log.get(); }

private:
    std::unique_ptr<AutoplayBot> autoplay;
    std::unique_ptr<GameEventLog> log;
    bool demo = false;
    double finishAt = -1;
    bool finished = false;
};

} // namespace app
