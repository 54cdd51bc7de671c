/*
 * Marks on the canvas where the next deadline's enemy is, using one of two rectangles. Refresh
 * goes from the UI manager to the current level, its next deadline group and the first living
 * enemy there, then projects that enemy through the craft's camera. A point within the margins is
 * marked where it lies; another is moved to the margin's edge along its line from the screen
 * centre. Nothing is remembered between frames, so a death or a change of level shows at the next
 * refresh.
 */
#include "Kestrion/UIDeadlineMarker.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UIManager.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Screen.h"
#include <algorithm>
#include <cmath>

namespace Orvanta::Kestrion {

void UIDeadlineMarker::Describe(engine::Fields& f) {
    f("target", target);
    f("arrow", arrow);
    f("edgeMargin", edgeMargin);
}

const EnemyManager* UIDeadlineMarker::Target() const {
    const UIManager* manager = GetComponentInParent<UIManager>();
    return TargetIn(manager ? manager->CurrentLevel() : nullptr);
}

const EnemyManager* UIDeadlineMarker::TargetIn(const Level* level) {
    const LevelWaypointData* next = level ? level->NextDeadline() : nullptr;
    if (!next) return nullptr;
    // List order decides, so when the marked enemy dies the next living one in the list takes
    // over; empty references are skipped.
    for (const auto& enemy : next->Enemies)
        if (enemy && !enemy->IsDie()) return enemy.Get();
    return nullptr;
}

void UIDeadlineMarker::Show(bool onScreen, bool offScreen) {
    if (engine::LayoutRect* t = target.Get()) t->sceneObject().SetActive(onScreen);
    if (engine::LayoutRect* a = arrow.Get()) a->sceneObject().SetActive(offScreen);
}

void UIDeadlineMarker::OnDisable() {
    Show(false, false);
}

void UIDeadlineMarker::Refresh() {
    const UIManager* manager = GetComponentInParent<UIManager>();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    const EnemyManager* enemy = TargetIn(level);
    const PlayerManager* craft = level ? level->PlayerManager() : nullptr;
    // An inactive craft counts as having no camera, which hides both rectangles below.
    const engine::Camera* camera = craft && craft->IsActive() ? craft->Camera() : nullptr;
    engine::LayoutRect* marker = target.Get() ? target.Get() : arrow.Get();
    const engine::Transform* parent = marker ? marker->parent() : nullptr;
    const auto* area = engine::ComponentCast<engine::LayoutRect>(parent);
    if (!enemy || !camera || !area) {
        Show(false, false);
        return;
    }
    const engine::Vector3 seen = camera->WorldToScreenPoint(enemy->transform().position());
    const engine::Vector2 screen = engine::Screen::size();
    const float margin = edgeMargin;
    const bool inside = seen.z > 0 && seen.x >= margin && seen.x <= screen.x - margin && seen.y >= margin &&
                        seen.y <= screen.y - margin;
    engine::Vector2 point{seen.x, seen.y};
    float angle = 0;
    if (!inside) {
        // Behind the camera the projection mirrors: flip it so the arrow points the way to turn.
        const engine::Vector2 centre = screen * 0.5f;
        engine::Vector2 away = point - centre;
        if (seen.z <= 0) away = away * -1.0f;
        // With almost no offset from the centre there is no direction to follow, so straight down
        // is chosen.
        if (away.SqrMagnitude() < 1e-6f) away = {0, -1};
        // Each reach is the factor that brings one axis to its margin, and the smaller is met
        // first. On a 1920 by 1080 screen with margin 70, away = (1780, 235) gives 890 / 1780 =
        // 0.5 and 470 / 235 = 2, so the point is (1850, 657.5). The 1e-6 floor avoids dividing by
        // zero when away lies along one axis.
        const float reachX = (centre.x - margin) / std::max(std::fabs(away.x), 1e-6f);
        const float reachY = (centre.y - margin) / std::max(std::fabs(away.y), 1e-6f);
        point = centre + away * std::min(reachX, reachY);
        // The arrow's sprite points up (+y).
        angle = std::atan2(-away.x, away.y) * engine::Mathf::Rad2Deg;
    }
    Show(inside, !inside);
    engine::LayoutRect* shown = inside ? target.Get() : arrow.Get();
    engine::Vector2 local;
    if (shown &&
        engine::LayoutUtility::ScreenPointToLocalPointInRectangle(*area, point, manager->UICamera(), local)) {
        shown->SetAnchoredPosition(local);
        // Turned only on change: it stands still while the target does.
        const engine::Quaternion turn = engine::Quaternion::Euler({0, 0, angle});
        if (!engine::Identical(shown->localRotation(), turn)) shown->SetLocalRotation(turn);
    }
}

} // namespace Orvanta::Kestrion
