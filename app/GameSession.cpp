/*
 * Creates the bot and the log only when the options ask for them, then after each frame flushes
 * the log and checks for the demo's end.
 */
#include "app/GameSession.h"

#include "engine/core/Time.h"

#include <cstdio>

namespace app {

GameSession::GameSession(const Options& options) : demo(options.demo) {
    // The demo is the bot playing, also when --autoplay was not given.
    if (!options.autoplay.empty() || options.demo)
        autoplay = std::make_unique<AutoplayBot>(options.autoplay == "idle" ? AutoplayBot::Mode::Idle
                                                                            : AutoplayBot::Mode::Play);
    if (options.events || options.demo)
        log = std::make_unique<GameEventLog>(options.events ? GameEventLog::Format::Json
                                                            : GameEventLog::Format::Readable,
                                             GameEventLog::FileSink(stdout));
}

void GameSession::BeforeFrame() {
    if (autoplay) autoplay->BeforeFrame();
}

void GameSession::AfterFrame() {
    if (!log) return;
    log->EndFrame();
    if (!demo || finished) return;
    // A negative finishAt means not set yet, so the end is fixed once: a third outcome at 40 s
    // finishes the demo on the first frame at or after 41.5 s.
    if (finishAt < 0 && log->LevelOutcomes() >= kDemoLevels)
        finishAt = engine::Time::time() + kDemoTailSeconds;
    if (finishAt >= 0 && engine::Time::time() >= finishAt) finished = true;
}

} // namespace app
