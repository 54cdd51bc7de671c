/*
 * Draws the craft's progress and the live deadlines on one bar. Refresh reads everything anew from
 * the current level, on enabling and on each frame tick, and keeps no state between calls. The
 * craft icon and the marks go through PlaceAlong, so a share of the path means the same spot for
 * both.
 */
#include "Kestrion/UIRouteProgress.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::Kestrion {
namespace {

constexpr float kNextMarkScale = 1.4f;

} // namespace

void UIRouteProgress::Describe(engine::Fields& f) {
    f("fill", fill);
    f("craftIcon", craftIcon);
    f("marks", marks);
    f("markColor", markColor);
    f("nextColor", nextColor);
}

void UIRouteProgress::OnEnable() {
    Refresh();
}

const Level* UIRouteProgress::CurrentLevel() const {
    const UIManager* manager = GetComponentInParent<UIManager>();
    return manager ? manager->CurrentLevel() : nullptr;
}

// Both anchors meet at one point, so a zero offset puts the rect exactly there: a share of 0.25 is
// a quarter of the way along the parent, at mid-height.
void UIRouteProgress::PlaceAlong(engine::LayoutRect& rect, float share) {
    // Set only on change: the bar refreshes every frame and mostly stands still.
    const engine::Vector2 anchor{share, 0.5f};
    if (!engine::Identical(rect.anchorMin(), anchor) || !engine::Identical(rect.anchorMax(), anchor)) {
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
    }
    rect.SetAnchoredPosition({0, 0});
}

void UIRouteProgress::Refresh() {
    const Level* level = CurrentLevel();
    const PlayerManager* craft = level ? level->PlayerManager() : nullptr;
    const Waypoint::WaypointSimpleAgent* agent = craft ? craft->Agent() : nullptr;
    // Without a level, craft or agent the bar falls back to empty and the icon to its start.
    const float progress = agent ? agent->NormalizeDistanceTraveled() : 0;
    if (engine::Image* bar = fill.Get()) bar->SetFillAmount(progress);
    if (engine::LayoutRect* icon = craftIcon.Get()) PlaceAlong(*icon, progress);

    const LevelWaypointData* next = level ? level->NextDeadline() : nullptr;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        engine::Image* mark = marks[i].Get();
        if (!mark) continue;
        // An entry is taken only when there is an agent, which is what lets the placing below use
        // `agent` unchecked. Marks past the end of the scenario get null and are hidden.
        const LevelWaypointData* entry =
            level && agent && i < level->Scenario().size() ? &level->Scenario()[i] : nullptr;
        const bool shown = entry && level->IsLive(*entry);
        mark->sceneObject().SetActive(shown);
        if (!shown) continue;
        if (engine::LayoutRect* rect = mark->rectTransform())
            PlaceAlong(*rect, agent->NormalizeWaypoint(entry->DeactivateWaypointId));
        // Compared by address, so NextDeadline has to return a pointer to the element inside
        // Scenario(); an equal copy would never match.
        const bool isNext = entry == next;
        mark->SetColor(isNext ? nextColor : markColor);
        const float scale = isNext ? kNextMarkScale : 1;
        const engine::Vector3 scaled{scale, scale, 1};
        if (!engine::Identical(mark->transform().localScale(), scaled))
            mark->transform().SetLocalScale(scaled);
    }
}

// Reads back the anchor that PlaceAlong set. An index out of range, an empty reference or a mark
// without a rect gives -1 too.
float UIRouteProgress::MarkPosition(std::size_t index) const {
    const engine::Image* mark = index < marks.size() ? marks[index].Get() : nullptr;
    if (!mark || !mark->sceneObject().activeSelf() || !mark->rectTransform()) return -1;
    return mark->rectTransform()->anchorMin().x;
}

} // namespace Orvanta::Kestrion
