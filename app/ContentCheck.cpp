/*
 * Loads authored levels and scenes and reports inconsistencies in a shared error list, without
 * stepping a frame. CheckAll walks the level catalogue, passes each level prefab to CheckLevel,
 * and then passes each scene those entries need to CheckScene. The checks append and carry on
 * where they can, so one pass can report many problems. Success means the list did not grow during
 * the call, so errors the caller had already collected do not count against it.
 */
#include "app/ContentCheck.h"

#include "app/AuthoredField.h"

#include "Kestrion/App.h"
#include "Kestrion/DoubleLevel.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/LevelType.h"
#include "Kestrion/LevelsDatabase.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace app {
namespace {

using Orvanta::Kestrion::EnemyManager;
using Orvanta::Kestrion::LevelWaypointData;

void Add(engine::DataErrors& errors, const std::string& file, std::string where, std::string message) {
    errors.push_back({file, std::move(where), std::move(message)});
}

// Used for error reports only; loading takes the same path without the extension.
std::string SceneFile(const std::string& name) {
    return "Scenes/" + name + ".json";
}

// Every T in the trees of `roots`, inactive ones included, in hierarchy order.
template <class T>
std::vector<T*> FindInTrees(const std::vector<std::unique_ptr<engine::SceneObject>>& roots) {
    // The pointers found are not owned and last only as long as the trees in the roots.
    std::vector<T*> found;
    for (const auto& root : roots)
        root->AppendComponentsInChildren<T>(found, true);
    return found;
}

// The craft's path, on which its level's waypoints are counted; its last waypoint index in `last`.
void CheckCraft(const Orvanta::Kestrion::PlayerManager* craft, const std::string& file,
                const std::string& where, engine::DataErrors& errors, int& last) {
    // Each link depends on the one before, so only the first missing one is reported.
    const Orvanta::Waypoint::WaypointSimpleAgent* agent = craft ? craft->Agent() : nullptr;
    const Orvanta::Waypoint::WaypointData* path = agent ? agent->WaypointData() : nullptr;
    if (!craft)
        Add(errors, file, where, "no craft");
    else if (!agent)
        Add(errors, file, where, "the craft has no path agent");
    else if (!path || path->length() < 2)
        Add(errors, file, where, "the craft's path has fewer than two points");
    // No path gives -1 and a single point gives 0. CheckLevel treats both as having no usable
    // path.
    last = path ? path->length() - 1 : -1;
}

// Each game of a double level: its craft and its group, all woken at the game's start.
void CheckDoubleLevel(const Orvanta::Kestrion::DoubleLevel& level, const std::string& file,
                      engine::DataErrors& errors) {
    // Needed for the call only; the second craft's waypoint count is not used here.
    int last = 0;
    CheckCraft(level.SecondPlayer(), file, "DoubleLevel.secondPlayer", errors, last);
    if (!level.SecondPlayerStarted()) Add(errors, file, "DoubleLevel.secondPlayerStarted", "not set");
    const auto& second = level.EnemiesForSecondPlayer();
    if (second.empty())
        Add(errors, file, "DoubleLevel.enemiesForSecondPlayer", "the second game has no enemies");
    for (std::size_t i = 0; i < second.size(); ++i)
        if (!second[i])
            Add(errors, file, "DoubleLevel.enemiesForSecondPlayer[" + std::to_string(i) + "]", "not set");
    if (level.Enemies().empty()) Add(errors, file, "Level.enemies", "the first game has no enemies");
}

} // namespace

bool ContentCheck::CheckLevel(const Orvanta::Kestrion::Level& level, const std::string& file,
                              engine::DataErrors& errors) {
    // Remembered so that the result reflects only errors added by this call.
    const std::size_t before = errors.size();
    int lastWaypoint = 0;
    CheckCraft(level.PlayerManager(), file, "Level.playerManager", errors, lastWaypoint);
    // Without a usable path the deadline check below is skipped, as CheckCraft has already
    // reported the cause.
    const bool hasPath = lastWaypoint > 0;
    // Null for an ordinary level, which selects the stricter scenario rule at the end.
    const auto* doubleLevel = dynamic_cast<const Orvanta::Kestrion::DoubleLevel*>(&level);
    if (doubleLevel) CheckDoubleLevel(*doubleLevel, file, errors);

    const auto& enemies = level.Enemies();
    // Holds the level's enemies for the membership tests below. Unset entries are reported and
    // left out, so a null never gets in.
    std::set<const EnemyManager*> inLevel;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i])
            Add(errors, file, "Level.enemies[" + std::to_string(i) + "]", "not set");
        else
            inLevel.insert(enemies[i].Get());
    }

    // If the field cannot be read the loop does not run, and in an ordinary level each listed
    // enemy is then reported as never woken.
    const auto* scenario = AuthoredField<std::vector<LevelWaypointData>>(level, "scenario");
    std::set<const EnemyManager*> woken;
    for (std::size_t i = 0; scenario && i < scenario->size(); ++i) {
        const LevelWaypointData& entry = (*scenario)[i];
        const std::string where = "Level.scenario[" + std::to_string(i) + "]";
        if (entry.Enemies.empty()) Add(errors, file, where, "the group has no enemies");
        // Waking at 2 with deadline 5 passes. Waking at 4 with deadline 4 is reported, because no
        // waypoint would lie in the group's active span.
        if (entry.ActivateWaypointId < 0 || entry.ActivateWaypointId >= entry.DeactivateWaypointId)
            Add(errors, file, where,
                "wakes at waypoint " + std::to_string(entry.ActivateWaypointId) +
                    " but its deadline is waypoint " + std::to_string(entry.DeactivateWaypointId));
        // A path of 10 points has last index 9, so deadline 9 passes and 10 is reported.
        if (hasPath && entry.DeactivateWaypointId > lastWaypoint)
            Add(errors, file, where,
                "deadline waypoint " + std::to_string(entry.DeactivateWaypointId) +
                    " is past the path's last (" + std::to_string(lastWaypoint) + ")");
        for (std::size_t j = 0; j < entry.Enemies.size(); ++j) {
            const EnemyManager* enemy = entry.Enemies[j].Get();
            const std::string at = where + ".Enemies[" + std::to_string(j) + "]";
            // Only enemies that are set and belong to the level count as woken. One from outside
            // the list is reported here and cannot hide a gap in the final check.
            if (!enemy)
                Add(errors, file, at, "not set");
            else if (!inLevel.count(enemy))
                Add(errors, file, at, "'" + enemy->sceneObject().name() + "' is not in Level.enemies");
            else
                woken.insert(enemy);
        }
    }
    // A double level wakes its groups whole, without a scenario.
    for (const EnemyManager* enemy : inLevel)
        if (!doubleLevel && !woken.count(enemy))
            Add(errors, file, "Level.enemies",
                "'" + enemy->sceneObject().name() + "' is woken by no scenario entry");
    return errors.size() == before;
}

bool ContentCheck::CheckScene(const std::string& name, engine::DataErrors& errors) {
    const std::size_t before = errors.size();
    const std::string file = SceneFile(name);
    // This vector owns the loaded objects, so the manager and screen pointers taken below are
    // valid only until the function returns.
    std::vector<std::unique_ptr<engine::SceneObject>> roots =
        engine::Resources::LoadObjects("Scenes/" + name, &errors);
    if (roots.empty()) {
        // Adds its own message only when the loader left none, so a failure always has at least
        // one entry explaining it.
        if (errors.size() == before) Add(errors, file, "", "the scene holds no objects");
        return false;
    }
    if (FindInTrees<Orvanta::Kestrion::GameManager>(roots).size() != 1)
        Add(errors, file, "", "expected one GameManager");
    const std::vector<Orvanta::Kestrion::UIManager*> managers =
        FindInTrees<Orvanta::Kestrion::UIManager>(roots);
    // The screens are looked for under one particular manager, so with none or several that check
    // is skipped.
    if (managers.size() != 1) {
        Add(errors, file, "", "expected one UIManager");
    } else {
        std::vector<Orvanta::FrameworkUI::UIBaseCanvas*> screens;
        // Includes inactive screens, since a screen that starts hidden is still present.
        managers[0]->sceneObject().GetComponentsInChildren(screens, true);
        using Orvanta::Kestrion::UIManager;
        for (const char* screen : {UIManager::kMainMenuCanvasName, UIManager::kGameplayCanvasName,
                                   UIManager::kLevelCompletedCanvasName, UIManager::kLevelFailedCanvasName,
                                   UIManager::kShopCanvasName}) {
            bool present = std::any_of(screens.begin(), screens.end(),
                                       [&](const auto* s) { return s->sceneObject().name() == screen; });
            if (!present)
                Add(errors, file, "", std::string("no screen named '") + screen + "' under the UIManager");
        }
    }
    return errors.size() == before;
}

bool ContentCheck::PlaysALevel(const std::string& scene) {
    using Orvanta::Kestrion::LevelType;
    // Compares with the scene names of the three listed types. A further level type has to be
    // added here before its scene is recognised.
    for (LevelType type : {LevelType::Airplanes, LevelType::Ships, LevelType::Helicopters})
        if (scene == Orvanta::Kestrion::App::SceneNameOf(type)) return true;
    return false;
}

bool ContentCheck::CheckAll(engine::DataErrors& errors) {
    const std::size_t before = errors.size();
    auto* database = engine::Resources::Load<Orvanta::Kestrion::LevelsDatabase>(
        Orvanta::Kestrion::App::kDatabaseName, &errors);
    if (!database) {
        // As in CheckScene, the general message is used only when the loader gave no reason of its
        // own.
        if (errors.size() == before) Add(errors, "LevelsDatabase.json", "", "not a level catalogue");
        return false;
    }
    database->Validate(errors);
    // A set, because several levels can share a scene and each scene is to be loaded and checked
    // once.
    std::set<std::string> scenes;
    for (int i = 0; i < database->Count(); ++i) {
        const Orvanta::Kestrion::LevelData& entry = database->GetLevelByIndex(i);
        const engine::SceneObject* prefab = entry.Prefab.Get();
        const auto* level = prefab ? prefab->GetComponent<Orvanta::Kestrion::Level>() : nullptr;
        // An entry without a prefab, or whose prefab has no Level, is passed over at this point,
        // but its scene is still collected and checked.
        if (level) CheckLevel(*level, engine::Resources::PathOf(*prefab) + ".json", errors);
        scenes.insert(Orvanta::Kestrion::App::SceneNameOf(entry.Type));
    }
    for (const std::string& scene : scenes)
        CheckScene(scene, errors);
    return errors.size() == before;
}

} // namespace app
