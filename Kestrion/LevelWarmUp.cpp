/*
 * Estimates how many bullets, effects, routines and canvases a level can have in use at once, and
 * reserves room for them. Run lists the weapons with the pause between their shots, turns
 * lifetimes and pauses into counts with ShotsOut, and sums the copies per template in a Demand,
 * which then warms the pools in one pass. The bullet totals also size the flight frames, the
 * routine scheduler and the physics world, so a change to ShootersOf or ShotsOut moves all of
 * these together.
 */
#include "Kestrion/LevelWarmUp.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GroundTrigger.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace Orvanta::Kestrion {

namespace {

// Routines of the level, its camera moves and the screens besides the shooting and the flights.
constexpr std::size_t kOtherRoutines = 32;

// A routine waits at least a frame between shots.
constexpr float kShortestPause = 1.0f / 60;

struct Shooter {
    // Not owned, and not null: ShootersOf adds a shooter only for a weapon it found, so Run
    // dereferences it unchecked.
    Weapon* weapon;
    float pause;    // the shortest wait between its shots
    bool fromCraft; // its bullets hit enemies, else crafts
};

// Shots of one shooter out at once when each stays out `seconds`.
std::size_t ShotsOut(float seconds, float pause) {
    // Two seconds at a pause of 0.5 give 4 + 1 = 5 shots. The lower bound on the pause also keeps
    // a cooldown of zero from dividing by zero.
    return static_cast<std::size_t>(std::ceil(seconds / std::max(pause, kShortestPause))) + 1;
}

// The copies of each template wanted in its pool.
class Demand {
public:
    void Add(const engine::Component* prefab, std::size_t copies) {
        // A new template starts at 0, so requests for the same one from different bearers add up.
        // A bearer without an effect passes null, which is skipped.
        if (prefab) wanted[prefab] += copies;
    }
    void Fill() const {
        for (const auto& [prefab, copies] : wanted)
            engine::ObjectPool::Prewarm(prefab, copies);
    }

private:
    std::map<const engine::Component*, std::size_t> wanted;
};

std::vector<Shooter> ShootersOf(const std::vector<PlayerManager*>& crafts,
                                const std::vector<EnemyManager*>& enemies) {
    std::vector<Shooter> shooters;
    for (PlayerManager* craft : crafts) {
        // MachineGunCooldown already includes the fire rate upgrades, so an upgraded gun is given
        // more bullets.
        if (Weapon* gun = craft->MachineGun()) shooters.push_back({gun, craft->MachineGunCooldown(), true});
        if (Weapon* gun = craft->RocketGun()) shooters.push_back({gun, craft->RocketGunCooldown(), true});
    }
    // An enemy's pause varies within a range; its lower end, x, gives the largest count.
    for (EnemyManager* enemy : enemies)
        for (const engine::Ref<Weapon>& weapon : enemy->Weapons())
            if (Weapon* gun = weapon.Get())
                shooters.push_back({gun, enemy->MachineGunCooldownRange().x, false});
    return shooters;
}

// Effects shown where a shot lands that stay out `seconds`, from the shooters `counted` picks.
template <class Counted>
std::size_t EffectsOut(const std::vector<Shooter>& shooters, float seconds, Counted counted) {
    // Two matching shooters with a pause of 0.5, and an effect that stays out 1 second, give 3 + 3
    // = 6.
    std::size_t out = 0;
    for (const Shooter& s : shooters)
        if (counted(s)) out += ShotsOut(seconds, s.pause);
    return out;
}

} // namespace

void LevelWarmUp::Run(const Level& level) {
    const engine::SceneObject& root = level.sceneObject();
    const std::vector<PlayerManager*> crafts = root.GetComponentsInChildren<PlayerManager>(true);
    const std::vector<EnemyManager*> enemies = root.GetComponentsInChildren<EnemyManager>(true);
    std::vector<GroundTrigger*> grounds;
    engine::Engine::Get().FindObjectsOfType(grounds, true);
    const std::vector<Shooter> shooters = ShootersOf(crafts, enemies);

    Demand demand;
    // Kept beside the Demand because the flight frames are reserved through the bullet itself,
    // with that template's own total.
    std::map<Bullet*, std::size_t> flights;
    for (const Shooter& s : shooters)
        if (Bullet* bullet = s.weapon->BulletPrefab()) {
            const std::size_t out = ShotsOut(bullet->Lifetime(), s.pause);
            demand.Add(bullet, out);
            flights[bullet] += out;
        }
    // These are totals over all opposing shooters, not shares per bearer, since every shot may
    // land on the same one.
    const std::size_t hitsOnEnemies =
        EffectsOut(shooters, EnemyManager::kHitFxSeconds, [](const Shooter& s) { return s.fromCraft; });
    const std::size_t hitsOnCrafts =
        EffectsOut(shooters, PlayerManager::kHitFxSeconds, [](const Shooter& s) { return !s.fromCraft; });
    const std::size_t splashes =
        EffectsOut(shooters, GroundTrigger::kSplashSeconds, [](const Shooter&) { return true; });
    // Explosions are added once per bearer, so three enemies sharing a template ask for 3 copies.
    for (const EnemyManager* enemy : enemies)
        demand.Add(enemy->ExplosionFxPrefab(), 1);
    for (const PlayerManager* craft : crafts)
        demand.Add(craft->ExplosionFxPrefab(), 1);
    // Bearers sharing a hit or splash template share its copies.
    std::set<const engine::Component*> enemyHits, craftHits, splashFx;
    for (const EnemyManager* enemy : enemies)
        enemyHits.insert(enemy->HitFxPrefab());
    for (const PlayerManager* craft : crafts)
        craftHits.insert(craft->HitFxPrefab());
    for (const GroundTrigger* ground : grounds)
        splashFx.insert(ground->SplashFX());
    // A template used by both enemies and crafts is in both sets and gets both counts, as both
    // kinds of hit can show together.
    for (const engine::Component* fx : enemyHits)
        demand.Add(fx, hitsOnEnemies);
    for (const engine::Component* fx : craftHits)
        demand.Add(fx, hitsOnCrafts);
    for (const engine::Component* fx : splashFx)
        demand.Add(fx, splashes);
    // Comes after the last Add, so that each template is prewarmed once with its full total.
    demand.Fill();

    std::size_t bulletsOut = 0;
    for (const auto& [bullet, count] : flights) {
        bullet->ReserveFlightFrames(count);
        bulletsOut += count;
    }
    engine::RoutineScheduler& routines = engine::Engine::Get().routines();
    // Routines already running are counted in, because the level's own come on top of them.
    routines.Reserve(routines.Count() + bulletsOut + enemies.size() + crafts.size() + kOtherRoutines);
    // Every enemy's health bar is a canvas of its own, shown when the enemy wakes.
    std::vector<engine::Canvas*> canvases;
    engine::Engine::Get().FindObjectsOfType(canvases, true);
    engine::Canvas::ReserveEnabled(canvases.size());
    engine::EventSystem::Get().ReserveCanvases(canvases.size());
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    // Allows one collider per bullet in flight, on top of those already in the world.
    physics.Reserve(static_cast<std::size_t>(physics.colliderCount()) + bulletsOut);
    // One enemy serves for all: a coroutine's frame size depends on its function, not on the
    // object it is called on. The check is needed because front() on an empty vector is undefined.
    if (!enemies.empty())
        engine::Routine::ReserveFrames(enemies.size(),
                                       [enemy = enemies.front()] { return enemy->Co_Shot(); });
    if (!crafts.empty())
        engine::Routine::ReserveFrames(crafts.size(), [craft = crafts.front()] { return craft->Co_Shot(); });
}

} // namespace Orvanta::Kestrion
