/*
 * Loads a campaign from a folder of JSON files and checks it while turning it into plain structs.
 * ReadCampaign takes the level names from Campaign.json, Level reads one file per name, and Game
 * and Enemy fill in the nested parts. Each helper receives the path of the value it reads, so a
 * SpecError can say where the problem is. The first problem ends the whole load: exceptions unwind
 * to ReadCampaign, which turns them into an error text and an empty result.
 */
#include "LevelSpec.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace level_generator {
namespace {

using Json = nlohmann::json;

// A problem in a parameter file; the message names the key.
struct SpecError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into `object`, so the parsed document must outlive it; Level and
// ReadCampaign keep theirs in a local for that reason.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw SpecError(where + ": missing '" + key + "'");
    return object.at(key);
}

// Only an absent key gives the fallback. A key that is present with null or text is an error, so a
// mistyped value isn't silently replaced.
float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (!value.is_number()) throw SpecError(where + "." + key + ": expected a number");
    return value.get<float>();
}

// Has no fallback, so the key is required. A number written as 3.0 is parsed as floating point and
// is rejected too.
int Integer(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_number_integer()) throw SpecError(where + "." + key + ": expected a whole number");
    return value.get<int>();
}

engine::Vector3 Point(const Json& value, const std::string& where) {
    // The size test must come before the indexing, since reading past the end of a const array is
    // undefined.
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        throw SpecError(where + ": expected [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

EnemySpec Enemy(const Json& j, const std::string& where) {
    // The defaults live in EnemySpec itself: each field is passed as its own fallback, so an
    // absent key leaves it unchanged.
    EnemySpec e;
    const Json& kind = Member(j, "kind", where);
    if (!kind.is_string()) throw SpecError(where + ".kind: expected a name");
    e.kind = kind.get<std::string>();
    e.lateral = Number(j, "lateral", e.lateral, where);
    e.height = Number(j, "height", e.height, where);
    e.leadStart = Number(j, "leadStart", e.leadStart, where);
    e.leadEnd = Number(j, "leadEnd", e.leadEnd, where);
    e.weave = Number(j, "weave", e.weave, where);
    e.weavePeriod = Number(j, "weavePeriod", e.weavePeriod, where);
    e.phase = Number(j, "phase", e.phase, where);
    e.lead = Number(j, "lead", e.lead, where);
    // Tested after the fallback is applied, and even when weave is 0, so every enemy returned has
    // a positive period.
    if (e.weavePeriod <= 0) throw SpecError(where + ".weavePeriod: must be above 0");
    return e;
}

GameSpec Game(const Json& j, const std::string& where) {
    GameSpec game;
    game.speed = Number(j, "speed", game.speed, where);
    if (game.speed <= 0) throw SpecError(where + ".speed: must be above 0");
    const Json& route = Member(j, "route", where);
    if (!route.is_array() || route.size() < 3)
        throw SpecError(where + ".route: expected three points or more");
    for (std::size_t i = 0; i < route.size(); ++i)
        game.route.push_back(Point(route[i], where + ".route[" + std::to_string(i) + "]"));
    const Json& groups = Member(j, "groups", where);
    if (!groups.is_array() || groups.empty()) throw SpecError(where + ".groups: expected a list of groups");
    // Index of the last route point, the upper limit for deadlines. With five points it is 4, so
    // wake 3 with deadline 4 passes, while wake 4 with deadline 4 fails because wake must be
    // smaller.
    const int last = static_cast<int>(game.route.size()) - 1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string at = where + ".groups[" + std::to_string(i) + "]";
        GroupSpec g;
        g.wake = Integer(groups[i], "wake", at);
        g.deadline = Integer(groups[i], "deadline", at);
        // Optional, and read after the Integer calls, which have already proved that groups[i] is
        // an object. A value that isn't a boolean raises the JSON library's own exception, which
        // ReadCampaign also catches.
        g.fast = groups[i].value("fast", false);
        if (g.wake < 0 || g.wake >= g.deadline || g.deadline > last)
            throw SpecError(at + ": wake " + std::to_string(g.wake) + " and deadline " +
                            std::to_string(g.deadline) + " must rise within the route's 0.." +
                            std::to_string(last));
        const Json& enemies = Member(groups[i], "enemies", at);
        if (!enemies.is_array() || enemies.empty())
            throw SpecError(at + ".enemies: expected a list of enemies");
        for (std::size_t k = 0; k < enemies.size(); ++k)
            g.enemies.push_back(Enemy(enemies[k], at + ".enemies[" + std::to_string(k) + "]"));
        game.groups.push_back(std::move(g));
    }
    // Fliers are optional, and so is each of their keys: an empty object gives 150, -90, 110 and
    // 24. Their error path carries no index, unlike that of groups and enemies.
    if (j.contains("fliers"))
        for (const Json& f : j.at("fliers")) {
            const std::string at = where + ".fliers";
            game.fliers.push_back({Number(f, "along", 150, at), Number(f, "fromSide", -90, at),
                                   Number(f, "toSide", 110, at), Number(f, "height", 24, at)});
        }
    return game;
}

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SpecError(file.string() + ": cannot be read");
    // With exceptions turned off, bad syntax yields a discarded value instead of a parse error,
    // which lets the message name the file.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) throw SpecError(file.string() + ": not valid JSON");
    return j;
}

LevelSpec Level(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path file = folder / (name + ".json");
    const Json j = ReadJson(file);
    // Root of the error paths for this level. The helpers append to it, giving for example
    // "Name.json.games[0].groups[2].enemies".
    const std::string where = file.filename().string();
    LevelSpec level;
    level.name = name;
    const std::string scene = Member(j, "scene", where).get<std::string>();
    if (scene == "Airplanes")
        level.scene = Scene::Airplanes;
    else if (scene == "Ships")
        level.scene = Scene::Ships;
    else if (scene == "Helicopters")
        level.scene = Scene::Helicopters;
    else
        throw SpecError(where + ".scene: '" + scene + "' is not Airplanes, Ships or Helicopters");
    // The cast wraps negative seeds instead of refusing them: -1 becomes 4294967295.
    level.seed = static_cast<std::uint32_t>(Integer(j, "seed", where));
    level.toughness = Number(j, "toughness", 1, where);
    const Json& games = Member(j, "games", where);
    if (!games.is_array() || games.empty() || games.size() > 2)
        throw SpecError(where + ".games: expected one game, or two for a double level");
    for (std::size_t i = 0; i < games.size(); ++i)
        level.games.push_back(Game(games[i], where + ".games[" + std::to_string(i) + "]"));
    return level;
}

} // namespace

// Gives back the same spellings that Level accepts for "scene", so a new scene has to be added in
// both places. Without its own case here it would be named "Airplanes" by the default branch.
const char* SceneName(Scene scene) {
    switch (scene) {
    case Scene::Ships:
        return "Ships";
    case Scene::Helicopters:
        return "Helicopters";
    default:
        return "Airplanes";
    }
}

// Levels keep the order of the list, and a name listed twice is read twice. `error` is written
// only on failure, so callers should test the returned optional, not the text.
std::optional<CampaignSpec> ReadCampaign(const std::filesystem::path& folder, std::string& error) {
    try {
        const Json campaign = ReadJson(folder / "Campaign.json");
        const Json& order = Member(campaign, "levels", "Campaign.json");
        if (!order.is_array() || order.empty()) throw SpecError("Campaign.json.levels: expected level names");
        CampaignSpec spec;
        for (const Json& name : order) {
            if (!name.is_string()) throw SpecError("Campaign.json.levels: expected level names");
            spec.levels.push_back(Level(folder, name.get<std::string>()));
        }
        return spec;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace level_generator
