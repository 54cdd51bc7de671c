/*
 * Turns game events into text lines and hands them to a sink. Level events are written at once,
 * while deaths and coin changes are first held as pending counts and amounts, because a death and
 * its reward arrive in separate callbacks. EndFrame settles whatever is left over, so it has to
 * run after each frame. The coin and upgrade values kept here are the baseline for measuring the
 * next change.
 */
#include "app/GameEventLog.h"

#include "Kestrion/App.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameManager.h"
#include "engine/core/Time.h"

#include <cstdio>

namespace app {

using Orvanta::Kestrion::App;
using Orvanta::Kestrion::EnemyManager;
using Orvanta::Kestrion::GameManager;

GameEventLog::GameEventLog(Format format, Sink sink)
    : format(format), sink(std::move(sink)), coins(App::Coins()), rateOnFire(App::RateOnFire()),
      health(App::Health()) {
    GameManager::OnLevelStarted.Add<&GameEventLog::GameManager_OnLevelStarted>(this);
    GameManager::OnLevelCompleted.Add<&GameEventLog::GameManager_OnLevelCompleted>(this);
    GameManager::OnLevelFailed.Add<&GameEventLog::GameManager_OnLevelFailed>(this);
    EnemyManager::OnDie.Add<&GameEventLog::EnemyManager_OnDie>(this);
    App::OnChangedCoinsValue.Add<&GameEventLog::App_OnChangedCoinsValue>(this);
}

// Each handler was added with this object's address, so each has to be removed here, or a later
// event would call into a destroyed log.
GameEventLog::~GameEventLog() {
    GameManager::OnLevelStarted.Remove<&GameEventLog::GameManager_OnLevelStarted>(this);
    GameManager::OnLevelCompleted.Remove<&GameEventLog::GameManager_OnLevelCompleted>(this);
    GameManager::OnLevelFailed.Remove<&GameEventLog::GameManager_OnLevelFailed>(this);
    EnemyManager::OnDie.Remove<&GameEventLog::EnemyManager_OnDie>(this);
    App::OnChangedCoinsValue.Remove<&GameEventLog::App_OnChangedCoinsValue>(this);
}

// The file is borrowed: it must stay open for as long as the sink is used.
GameEventLog::Sink GameEventLog::FileSink(std::FILE* file) {
    return [file](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fputc('\n', file);
        std::fflush(file);
    };
}

template <class... A> void GameEventLog::Emit(const char* pattern, A... args) {
    // snprintf returns the length the full text needs, not the length it stored. A 300-character
    // line is therefore cut to 255, the buffer size less the terminator, and a negative result (a
    // formatting error) writes nothing.
    int n = std::snprintf(line, sizeof line, pattern, args...);
    if (n < 0) return;
    sink(std::string_view(line, static_cast<std::size_t>(n) < sizeof line ? n : sizeof line - 1));
}

void GameEventLog::WriteLevelEvent(const char* event, const char* readable) {
    const int level = App::CurrentLevelIndex();
    if (format == Format::Json)
        Emit("{\"event\":\"%s\",\"level\":%d,\"time\":%.3f}", event, level, engine::Time::time());
    else
        Emit("[%8.2f s] level %d %s", engine::Time::time(), level + 1, readable);
}

void GameEventLog::WriteKill(double time, int reward, int total) {
    const int level = App::CurrentLevelIndex();
    if (format == Format::Json)
        Emit("{\"event\":\"kill\",\"level\":%d,\"time\":%.3f,\"reward\":%d,\"coins\":%d}", level, time,
             reward, total);
    else
        Emit("[%8.2f s] level %d: enemy down, +%d coins (%d)", time, level + 1, reward, total);
}

void GameEventLog::WritePurchase() {
    // Compares with the snapshot from the previous EndFrame, so this must run before EndFrame
    // refreshes it.
    const bool rate = App::RateOnFire() != rateOnFire;
    const char* upgrade = rate ? "rateOnFire" : "health";
    const int upgradeLevel = rate ? App::RateOnFire() : App::Health();
    const int level = App::CurrentLevelIndex();
    if (format == Format::Json)
        Emit("{\"event\":\"purchase\",\"level\":%d,\"time\":%.3f,\"upgrade\":\"%s\",\"upgradeLevel\":%d,"
             "\"price\":%d,\"coins\":%d}",
             level, engine::Time::time(), upgrade, upgradeLevel, pendingPrice, coins);
    else
        Emit("[%8.2f s] shop: %s level %d for %d coins (%d left)", engine::Time::time(),
             rate ? "rate of fire" : "health", upgradeLevel, pendingPrice, coins);
}

void GameEventLog::EndFrame() {
    // Kills still pending here got no coins; each one gets its own line with the time kept in
    // pendingKillTime.
    for (; pendingKills > 0; --pendingKills)
        WriteKill(pendingKillTime, 0, coins);
    if (pendingPrice > 0) {
        WritePurchase();
        pendingPrice = 0;
    }
    rateOnFire = App::RateOnFire();
    health = App::Health();
}

void GameEventLog::GameManager_OnLevelStarted(engine::Object*, const engine::EventArgs&) {
    ++started;
    WriteLevelEvent("level_started", "started");
}

void GameEventLog::GameManager_OnLevelCompleted(engine::Object*, const engine::EventArgs&) {
    ++outcomes;
    WriteLevelEvent("level_completed", "completed");
}

void GameEventLog::GameManager_OnLevelFailed(engine::Object*, const engine::EventArgs&) {
    ++outcomes;
    WriteLevelEvent("level_failed", "failed");
}

void GameEventLog::EnemyManager_OnDie(engine::Object*, const engine::EventArgs&) {
    // Only the first unpaid death sets the time, so deaths that stay pending together share it.
    if (pendingKills++ == 0) pendingKillTime = engine::Time::time();
}

void GameEventLog::App_OnChangedCoinsValue(int value) {
    // With 120 coins and one pending kill, a value of 130 gives a delta of 10 and writes the kill
    // with reward 10. A gain with no kill pending only moves the baseline. Drops add up until the
    // frame ends: 130 to 100 to 80 leaves a pending price of 50.
    const int delta = value - coins;
    coins = value;
    if (delta > 0 && pendingKills > 0) {
        --pendingKills;
        WriteKill(engine::Time::time(), delta, value);
    } else if (delta < 0) {
        pendingPrice += -delta;
    }
}

} // namespace app
