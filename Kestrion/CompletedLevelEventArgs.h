#pragma once
#include "Kestrion/PlayerManager.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"

namespace Orvanta::Kestrion {

// Sent with a level's OnCompleted: the craft that finished and how the level was won. Immutable.
class CompletedLevelEventArgs : public engine::EventArgs {
public:
    // How a level was won. The game gives EnemiesDie for every completion; AgentFinished is never given.
    enum class Attibute : int { AgentFinished = 0, EnemiesDie = 1 };

    CompletedLevelEventArgs() = default;
    CompletedLevelEventArgs(PlayerManager* player, Attibute mark) : player(player), mark(mark) {}

    // nullptr once that craft is gone.
    PlayerManager* Player() const { return player.Get(); }
    Attibute Mark() const { return mark; }

private:
    engine::Ref<PlayerManager> player;
    Attibute mark = Attibute::EnemiesDie;
};

} // namespace Orvanta::Kestrion
