// Writes the campaign: for each level named in tools/levels/Campaign.json, in that order, its player
// paths, its enemies' and fliers' paths (assets/Paths/<Level>/) and its template
// (assets/Prefabs/Levels/<Level>.json), then the catalogue (assets/LevelsDatabase.json):
//
//     build/release/tools/level_generator [parameter-folder [asset-folder]]
//
// A level's parameter file names its scene, the seed of its scenery, how tough its enemies are, and
// one game (two for a double level): the craft's route (its waypoints), its speed and its groups of
// enemies. The tool samples each route the way the craft's path agent does, estimates when the craft
// passes each point, and from that lays out the enemies: fliers and boats follow paths that keep them
// ahead of the craft (closing from `leadStart` to `leadEnd` units between their group's wake-up and
// deadline waypoints, weaving sideways), tanks and shore batteries stand `lead` units beyond where
// the craft is at the deadline. Scenery is scattered along the routes from the level's seed. The
// same parameters always give the same bytes.
#include "JsonOut.h"
#include "LevelSpec.h"
#include "Route.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace level_generator {
namespace {

using engine::Vector3;
namespace fs = std::filesystem;

constexpr float kEnemyPointSeconds = 0.75f;
// How far back from its path's start the second craft of a double level waits.
constexpr float kSecondCraftBack = 30;

struct KindInfo {
    const char* name;
    const char* templatePath;
    Placement placement;
};

constexpr KindInfo kKinds[] = {
    {"Plane", "Prefabs/Enemies/Plane", Placement::Flying},
    {"Helicopter", "Prefabs/Enemies/Helicopter", Placement::Flying},
    {"Boat", "Prefabs/Enemies/Boat", Placement::Sailing},
    {"Tank", "Prefabs/Enemies/Tank", Placement::Standing},
    {"Battery", "Prefabs/Enemies/ShoreBattery", Placement::Standing},
};

const KindInfo* FindKind(const std::string& name) {
    for (const KindInfo& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// The craft and its camera positions in each scene.
struct SceneInfo {
    const char* craftTemplate;
    const char* craftComponent;
    Vector3 idleCamera;
    Vector3 activeCamera;
};

SceneInfo SceneOf(Scene scene) {
    switch (scene) {
    case Scene::Ships:
        return {"Prefabs/Player/Gunboat", "PlayerManager", {0, 3.2f, -9}, {0, 6.6f, -15}};
    case Scene::Helicopters:
        return {"Prefabs/Player/Helicopter", "HelicopterPlayer", {0, 3, -8.5f}, {0, 6.2f, -14}};
    default:
        return {"Prefabs/Player/Airplane", "PlayerManager", {0, 2.3f, -8.5f}, {0, 5.2f, -11.5f}};
    }
}

// The maxHealth an enemy template is authored with, read from its file.
float TemplateHealth(const fs::path& assets, const char* templatePath) {
    std::ifstream in(assets / (std::string(templatePath) + ".json"));
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) return 100;
    for (const auto& component : file["objects"][0]["components"])
        if (component.contains("maxHealth")) return component["maxHealth"].get<float>();
    return 100;
}

class LevelWriter {
public:
    LevelWriter(const LevelSpec& spec, const fs::path& assets)
        : spec(spec), assets(assets), pathFolder("Paths/" + spec.name + "/") {}

    bool Write() {
        for (const GameSpec& game : spec.games)
            routes.emplace_back(game.route, game.speed, game.groups);
        Json children = Json::array();
        std::vector<Json> members(spec.games.size(), Json::array());
        Json scenario = Json::array();
        Json enemyObjects = Json::array();
        for (std::size_t g = 0; g < spec.games.size(); ++g) {
            if (!WriteCraft(g, children)) return false;
            for (const GroupSpec& group : spec.games[g].groups) {
                Json groupMembers = Json::array();
                for (const EnemySpec& enemy : group.enemies) {
                    const int id = nextId++;
                    Json object{{"id", id}};
                    if (!LayOut(enemy, group, g, object)) return false;
                    enemyObjects.push_back(object);
                    members[g].push_back(Json{{"ref", id}});
                    groupMembers.push_back(Json{{"ref", id}});
                }
                scenario.push_back(Json{{"ActivateWaypointId", group.wake},
                                        {"DeactivateWaypointId", group.deadline},
                                        {"Type", group.fast ? "Fast" : "Default"},
                                        {"Enemies", groupMembers}});
            }
        }
        children.push_back(Json{{"name", "Enemies"}, {"children", enemyObjects}});
        // A double level starts no fliers, so only single levels carry them.
        if (!spec.IsDouble()) {
            Json fliers = Json::array();
            if (!WriteFliers(fliers)) return false;
            children.push_back(Json{{"name", "Fliers"}, {"children", fliers}});
        }
        std::vector<const Route*> all;
        for (const Route& route : routes)
            all.push_back(&route);
        children.push_back(Scenery(spec.scene, all, spec.seed, islands));

        const SceneInfo scene = SceneOf(spec.scene);
        Json level{{"type", spec.IsDouble() ? "DoubleLevel" : "Level"},
                   {"playerManager", {{"ref", 10}}},
                   {"enemies", members[0]},
                   {"idleCameraLocalPosition", Vec(scene.idleCamera)},
                   {"activeCameraLocalPosition", Vec(scene.activeCamera)}};
        if (spec.IsDouble()) {
            level["firstPlayer"] = Json{{"ref", 10}};
            level["secondPlayer"] = Json{{"ref", 20}};
            level["enemiesForSecondPlayer"] = members[1];
            level["secondIdleCameraLocalPosition"] = Vec(scene.idleCamera);
            level["secondActiveCameraLocalPosition"] = Vec(scene.activeCamera);
            level["secondPlayerStarted"] = Json{{"ref", 30}};
        } else {
            level["scenario"] = scenario;
        }
        Json file{{"objects", Json::array({Json{{"id", 1},
                                                {"name", spec.name},
                                                {"components", Json::array({level})},
                                                {"children", children}}})}};
        for (std::size_t g = 0; g < routes.size(); ++g)
            std::printf("%s, game %zu: %.0f units, about %.0f s at %.0f units/s\n", spec.name.c_str(), g + 1,
                        routes[g].Length(), routes[g].Duration(), spec.games[g].speed);
        return level_generator::Write(assets / ("Prefabs/Levels/" + spec.name + ".json"), file);
    }

private:
    std::string Asset(const std::string& pathName) const { return pathFolder + pathName; }

    bool WritePath(const std::string& pathName, const std::vector<Orvanta::Waypoint::Point>& points) {
        Json list = Json::array();
        for (const auto& p : points)
            list.push_back(Json{{"name", p.name},
                                {"uniqueTangent", p.uniqueTangent},
                                {"position", Vec(p.position)},
                                {"rotation", Vec(p.rotation)},
                                {"tangentL", Vec(p.tangentL)},
                                {"tangentR", Vec(p.tangentR)},
                                {"tangent", Vec(p.tangent)},
                                {"id", p.id}});
        return level_generator::Write(assets / (Asset(pathName) + ".json"),
                                      Json{{"type", "WaypointData"}, {"fields", {{"points", list}}}});
    }

    // A path of straight segments through `positions`.
    bool WritePolyline(const std::string& pathName, const std::vector<Vector3>& positions,
                       const char* prefix) {
        std::vector<Orvanta::Waypoint::Point> points;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            Orvanta::Waypoint::Point p(positions[i]);
            p.name = prefix + std::to_string(i);
            p.id = static_cast<int>(i);
            points.push_back(p);
        }
        return WritePath(pathName, points);
    }

    Json AgentOverride(const std::string& pathName) const {
        return Json{{"component", "WaypointSimpleAgent"},
                    {"fields", {{"waypointData", {{"asset", Asset(pathName)}}}}}};
    }

    // The craft of game `g`: the first (id 10) on its path's start, the second of a double level
    // (id 20) waiting behind its path's start, where the hand-over also places it (object id 30).
    bool WriteCraft(std::size_t g, Json& children) {
        const GameSpec& game = spec.games[g];
        const std::string pathName = g == 0 ? "Player" : "Player2";
        if (!WritePath(pathName, routes[g].Points())) return false;
        const Vector3 start = game.route[0];
        const float heading = HeadingDegrees(game.route[1] - start);
        Vector3 at = start;
        if (g == 1) {
            at = start - routes[g].DirectionAt(0) * kSecondCraftBack;
            children.push_back(
                Json{{"id", 30},
                     {"name", "SecondPlayerStarted"},
                     {"components", Json::array({Json{{"type", "Transform"},
                                                      {"localPosition", Vec(at)},
                                                      {"localRotation", Vec({0, heading, 0})}}})}});
        }
        children.push_back(
            Json{{"id", g == 0 ? 10 : 20},
                 {"template", SceneOf(spec.scene).craftTemplate},
                 {"name", g == 0 ? (spec.IsDouble() ? "FirstPlayer" : "Player") : "SecondPlayer"},
                 {"overrides", Json::array({TransformOverride(at, heading), AgentOverride(pathName),
                                            Json{{"component", SceneOf(spec.scene).craftComponent},
                                                 {"fields", {{"movementSpeed", Num(game.speed)}}}}})}});
        return true;
    }

    Json HealthOverride(const KindInfo& kind) {
        if (spec.toughness == 1) return nullptr;
        auto [it, added] = healths.try_emplace(kind.name, 0.0f);
        if (added) it->second = TemplateHealth(assets, kind.templatePath);
        const char* component = kind.placement == Placement::Standing ? "TankEnemyManager" : "EnemyManager";
        return Json{{"component", component},
                    {"fields", {{"maxHealth", Num(std::round(it->second * spec.toughness))}}}};
    }

    bool LayOut(const EnemySpec& e, const GroupSpec& group, std::size_t g, Json& object) {
        const KindInfo* kind = FindKind(e.kind);
        if (!kind) {
            std::fprintf(stderr, "level_generator: %s: unknown enemy kind '%s'\n", spec.name.c_str(),
                         e.kind.c_str());
            return false;
        }
        const Route& route = routes[g];
        // A double level wakes every enemy of a game at its start.
        const float tWake = spec.IsDouble() ? 0 : route.TimeOfWaypoint(group.wake);
        const float tDeadline = route.TimeOfWaypoint(group.deadline);
        const float sDeadline = route.ArcOfWaypoint(group.deadline);
        const int number = ++counts[kind->name];
        const std::string name = std::string(kind->name) + std::to_string(number);
        object["template"] = kind->templatePath;
        object["name"] = name;
        Json overrides = Json::array();
        if (kind->placement == Placement::Standing) {
            const float s = sDeadline + e.lead;
            Vector3 at = route.PositionAt(s) + route.RightAt(s) * e.lateral;
            at.y = 0;
            if (spec.scene == Scene::Ships) {
                islands.push_back(at);
                at.y = 0.8f; // on its island
            }
            overrides.push_back(TransformOverride(at, HeadingDegrees(route.DirectionAt(s)) + 180));
        } else {
            // The enemy's path: where it should be every 0.75 s from its wake-up to 4 s past its
            // deadline.
            std::vector<Vector3> positions;
            const float tEnd = tDeadline + 4;
            for (float t = tWake; t <= tEnd + 1e-3f; t += kEnemyPointSeconds) {
                float f = std::clamp((t - tWake) / (tDeadline - tWake), 0.0f, 1.0f);
                float s = route.ArcAtTime(t) + e.leadStart + (e.leadEnd - e.leadStart) * f;
                float side = e.lateral + e.weave * std::sin(2 * kPi * (t - tWake) / e.weavePeriod + e.phase);
                Vector3 p = route.PositionAt(s) + route.RightAt(s) * side + Vector3(0, e.height, 0);
                if (kind->placement == Placement::Sailing) p.y = 0;
                positions.push_back(p);
            }
            if (!WritePolyline(name, positions, "E")) return false;
            float length = 0;
            for (std::size_t i = 1; i < positions.size(); ++i)
                length += Vector3::Distance(positions[i - 1], positions[i]);
            // The agent loses a little on every sample too; a few percent more speed keeps the pace.
            const float speed = length / (tEnd - tWake) * 1.06f;
            overrides.push_back(TransformOverride(positions[0], HeadingDegrees(positions[1] - positions[0])));
            overrides.push_back(AgentOverride(name));
            overrides.push_back(
                Json{{"component", "EnemyManager"}, {"fields", {{"movementSpeed", Num(speed)}}}});
        }
        if (Json health = HealthOverride(*kind); !health.is_null()) {
            // One override per component: merge into the speed override when there is one.
            bool merged = false;
            for (Json& o : overrides)
                if (o["component"] == health["component"]) {
                    o["fields"].update(health["fields"]);
                    merged = true;
                }
            if (!merged) overrides.push_back(health);
        }
        object["overrides"] = overrides;
        return true;
    }

    bool WriteFliers(Json& fliers) {
        const Route& route = routes[0];
        int index = 0;
        for (const FlierSpec& f : spec.games[0].fliers) {
            Vector3 base = route.PositionAt(f.along);
            Vector3 right = route.RightAt(f.along);
            Vector3 ahead = route.DirectionAt(f.along);
            base.y = 0;
            std::vector<Vector3> positions{
                base + right * f.fromSide + Vector3(0, f.height, 0),
                base + right * ((f.fromSide + f.toSide) * 0.5f) + ahead * 20 + Vector3(0, f.height - 4, 0),
                base + right * f.toSide + ahead * 40 + Vector3(0, f.height - 14, 0),
                base + right * (f.toSide * 2.2f) + ahead * 60 + Vector3(0, -12, 0)};
            const std::string pathName = "Flier" + std::to_string(++index);
            if (!WritePolyline(pathName, positions, "F")) return false;
            fliers.push_back(Json{
                {"id", 300 + index},
                {"template", "Prefabs/FirePlane"},
                {"name", pathName},
                {"overrides",
                 Json::array({TransformOverride(positions[0], HeadingDegrees(positions[1] - positions[0])),
                              AgentOverride(pathName)})}});
        }
        return true;
    }

    const LevelSpec& spec;
    fs::path assets;
    std::string pathFolder;
    std::vector<Route> routes;
    std::vector<Vector3> islands;
    std::map<std::string, int> counts;
    std::map<std::string, float> healths;
    int nextId = 100;
};

bool WriteCatalogue(const CampaignSpec& campaign, const fs::path& assets) {
    std::string text = "{\n  \"type\": \"LevelsDatabase\",\n  \"fields\": {\n    \"levels\": [\n";
    for (std::size_t i = 0; i < campaign.levels.size(); ++i) {
        const LevelSpec& level = campaign.levels[i];
        const std::string id = std::to_string(i + 1);
        text += "      { \"Id\": " + id + ", \"Sort\": " + id + ", \"PrefabName\": \"" + level.name +
                "\", \"Prefab\": {\"asset\": \"Prefabs/Levels/" + level.name + "\"}, \"Type\": \"" +
                SceneName(level.scene) + "\" }" + (i + 1 < campaign.levels.size() ? ",\n" : "\n");
    }
    text += "    ]\n  }\n}\n";
    std::ofstream out(assets / "LevelsDatabase.json");
    out << text;
    return static_cast<bool>(out);
}

} // namespace
} // namespace level_generator

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path parameters = argc > 1 ? argv[1] : KESTRION_LEVEL_PARAMETERS;
    const fs::path assets = argc > 2 ? argv[2] : KESTRION_DEFAULT_ASSETS;
    std::string error;
    const auto campaign = level_generator::ReadCampaign(parameters, error);
    if (!campaign) {
        std::fprintf(stderr, "level_generator: %s\n", error.c_str());
        return 1;
    }
    for (const level_generator::LevelSpec& level : campaign->levels) {
        // Paths of an earlier layout of the level would linger; the folder is the level's own.
        std::error_code ignored;
        fs::remove_all(assets / "Paths" / level.name, ignored);
        if (!level_generator::LevelWriter(level, assets).Write()) return 1;
    }
    if (!level_generator::WriteCatalogue(*campaign, assets)) {
        std::fprintf(stderr, "level_generator: cannot write %s\n",
                     (assets / "LevelsDatabase.json").string().c_str());
        return 1;
    }
    std::printf("%zu levels\n", campaign->levels.size());
    return 0;
}
