#pragma once
#include "app/AutoplayBot.h"
#include <string>

namespace app {

// One level of the shipped catalogue played by the bot in this process, on the virtual clock (frames
// of 1/60 s), from a fresh save in `dataDirectory`: whole-level tests and benchmarks. The engine is
// reset when the run starts and when it ends.
class BotLevelRun {
public:
    static constexpr double kDt = 1.0 / 60;

    BotLevelRun(int levelIndex, const std::string& assetsRoot, const std::string& dataDirectory);
    ~BotLevelRun();
    BotLevelRun(const BotLevelRun&) = delete;
    BotLevelRun& operator=(const BotLevelRun&) = delete;

    // Whether the game scene loaded.
    bool Loaded() const { return loaded; }
    // Plays until the bot has started the level and the craft flies; false when that has not happened
    // within `maxFrames`.
    bool PlayUntilStarted(int maxFrames = 600);
    // One frame: the bot, then the engine.
    void Frame();
    // Started, the craft flying, no outcome yet.
    bool Running() const;
    // The level has been completed or failed.
    bool Ended() const;

    // The catalogue's levels.
    int LevelCount() const;

private:
    AutoplayBot bot{AutoplayBot::Mode::Play};
    bool loaded = false;
};

} // namespace app
