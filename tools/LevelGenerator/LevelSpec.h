#pragma once
// What a level's parameter file (tools/levels/<Level>.json) says, read into plain records.
#include "engine/math/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace level_generator {

// The scene a level plays in; it picks the craft, the camera and the scenery.
enum class Scene { Airplanes, Ships, Helicopters };

// How an enemy kind is laid out: flying ahead of the craft on a path of its own, sailing ahead on
// the water (a path at sea level), or standing still beyond the group's deadline.
enum class Placement { Flying, Sailing, Standing };

struct EnemySpec {
    std::string kind;      // Plane, Helicopter, Boat, Tank or Battery
    float lateral = 0;     // to the right of the route, units
    float height = 2;      // above the route (flying kinds)
    float leadStart = 55;  // ahead of the craft when the group wakes (moving kinds)
    float leadEnd = 28;    // ahead of the craft at the group's deadline (moving kinds)
    float weave = 3;       // sideways swing, units (moving kinds)
    float weavePeriod = 5; // seconds per swing
    float phase = 0;       // radians
    float lead = 36;       // beyond the craft's deadline position (standing kinds)
};

struct GroupSpec {
    int wake = 0;
    int deadline = 0;
    bool fast = false;
    std::vector<EnemySpec> enemies;
};

struct FlierSpec {
    float along = 150; // arc length of the route it crosses
    float fromSide = -90;
    float toSide = 110;
    float height = 24;
};

// One craft's game: its route, its speed, its groups and the decorative fliers it passes.
struct GameSpec {
    float speed = 8;
    std::vector<engine::Vector3> route;
    std::vector<GroupSpec> groups;
    std::vector<FlierSpec> fliers;
};

struct LevelSpec {
    std::string name;
    Scene scene = Scene::Airplanes;
    std::uint32_t seed = 1;
    float toughness = 1; // enemies' health: the template's times this
    // One game, or two for a double level (the second craft takes over when the first group is down).
    std::vector<GameSpec> games;

    bool IsDouble() const { return games.size() == 2; }
};

// The campaign: the level files of tools/levels/Campaign.json, in play order.
struct CampaignSpec {
    std::vector<LevelSpec> levels;
};

const char* SceneName(Scene scene);

// Reads the campaign and every level file it lists from `folder`. On a problem it returns nothing and
// `error` says which file and which key.
std::optional<CampaignSpec> ReadCampaign(const std::filesystem::path& folder, std::string& error);

} // namespace level_generator
