#pragma once

namespace Orvanta::Kestrion {

class Level;

// Fills the object pools and routine frames a level draws on in play to the most it can need at
// once, so that no frame of play allocates. Run at level start, behind the main menu.
//
// The bounds come from the level's crafts, enemies and weapons and the scene's ground triggers:
// - explosions: one per craft or enemy showing it (they are never returned to the pool);
// - bullets of a template: per weapon firing it, its lifetime over the shooter's shortest pause
//   (a craft's gun cooldown, an enemy's lower pause), plus one;
// - hits and splashes: in the same way over the seconds the effect stays out, counting the weapons
//   whose bullets can reach its bearer (crafts' guns for enemies' hits, enemies' for crafts', all
//   for the ground);
// - flight routines as bullets, one shooting routine per craft and per enemy.
// Rockets are counted at the rocket gun's cooldown; a player tapping faster than that may go over.
class LevelWarmUp {
public:
    static void Run(const Level& level);
};

} // namespace Orvanta::Kestrion
