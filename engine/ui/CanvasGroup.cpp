/*
 * Answers what the groups on an object and its ancestors add up to: a product of alphas, or a flag
 * that one false settles. The queries share ForEachGroup, which climbs from the object and lets
 * the visitor's result decide whether to go on. Results aren't cached here, so a new value counts
 * from the next query. Enabling, disabling and destroying a group are reported to UiChanges.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiChanges.h"

namespace engine {
namespace {

// Calls `visit` for every enabled group over `object`, nearest first, until it returns false or a
// group that ignores its parents has been visited.
template <class Visit> void ForEachGroup(const SceneObject& object, Visit&& visit) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& component : o->components()) {
            auto* group = ComponentCast<CanvasGroup>(component.get());
            // Skipped before its ignoreParentGroups is read, so a disabled group doesn't cut off
            // the ones above.
            if (!group || !group->enabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so that other groups on the same object still count before the
            // climb ends.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

CanvasGroup::CanvasGroup() {
    SetTicks(false, false);
}

CanvasGroup::~CanvasGroup() {
    UiChanges::TargetsChanged();
}

void CanvasGroup::OnEnable() {
    UiChanges::TargetsChanged();
}

void CanvasGroup::OnDisable() {
    UiChanges::TargetsChanged();
}

void CanvasGroup::SetAlpha(float value) {
    alphaValue = Mathf::Clamp01(value);
}

void CanvasGroup::Describe(Fields& f) {
    // Alpha is described through its accessors, so a value set this way passes the clamp in
    // SetAlpha.
    f.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
    f.Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    f.Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
    f.Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

float CanvasGroup::GetAlpha(const SceneObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    // The assignment is also the visitor's result: the first false is stored and ends the walk,
    // while true goes on to the next group.
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts(); });
    return blocks;
}

bool CanvasGroup::AnyOver(const SceneObject& object) {
    bool any = false;
    ForEachGroup(object, [&](const CanvasGroup&) {
        any = true;
        return false;
    });
    return any;
}

bool CanvasGroup::IsInteractable(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return interactable = g.interactable(); });
    return interactable;
}

} // namespace engine
