#pragma once
#include "engine/core/Object.h"
#include <cstdio>
#include <functional>
#include <string_view>

namespace engine {
class EventArgs;
}

namespace app {

// Reports what happens in the game, one line per event: a level started, an enemy killed (with its
// coin reward and the new coin total), a level completed or failed, a shop purchase — each with the
// current level index and the game time. It listens to the game's process-wide events
// (GameManager's level events, EnemyManager::OnDie, App::OnChangedCoinsValue) from construction to
// destruction, so it outlives scene reloads.
//
// A kill is reported when the reward reaches the coins (the same call as the death), or at the end
// of the frame with reward 0 when nothing was paid; a purchase (coins going down) at the end of the
// frame, once the shop has raised the upgrade's level.
class GameEventLog {
public:
    enum class Format {
        Json,     // {"event":"kill","level":0,"time":12.5,"reward":10,"coins":130}
        Readable, // [  12.50 s] level 1: enemy down, +10 coins (130)
    };
    // Receives each line, without its line break. Lines live in a reusable buffer: copy to keep.
    using Sink = std::function<void(std::string_view line)>;

    GameEventLog(Format format, Sink sink);
    ~GameEventLog();
    GameEventLog(const GameEventLog&) = delete;
    GameEventLog& operator=(const GameEventLog&) = delete;

    // A sink writing each line to `file` and flushing it.
    static Sink FileSink(std::FILE* file);

    // Reports what is still pending from this frame. The drivers call it after every frame.
    void EndFrame();

    int LevelsStarted() const { return started; }
    // Levels completed or failed so far.
    int LevelOutcomes() const { return outcomes; }

private:
    void GameManager_OnLevelStarted(engine::Object* sender, const engine::EventArgs& e);
    void GameManager_OnLevelCompleted(engine::Object* sender, const engine::EventArgs& e);
    void GameManager_OnLevelFailed(engine::Object* sender, const engine::EventArgs& e);
    void EnemyManager_OnDie(engine::Object* sender, const engine::EventArgs& e);
    void App_OnChangedCoinsValue(int coins);

    void WriteLevelEvent(const char* event, const char* readable);
    void WriteKill(double time, int reward, int coins);
    void WritePurchase();
    // Formats into `line` and hands it to the sink.
    template <class... A> void Emit(const char* format, A... args);

    Format format;
    Sink sink;
    char line[256];
    int coins = 0;
    int rateOnFire = 0;
    int health = 0;
    int pendingKills = 0;
    double pendingKillTime = 0;
    int pendingPrice = 0;
    int started = 0;
    int outcomes = 0;
};

} // namespace app
