/*
 * Switches a layout rectangle between two placements as the screen changes shape. Wake takes the
 * portrait snapshot, which must exist before Refresh first writes, because it fills the unset
 * landscape values and is what gets written on the way back. Refresh runs on enabling and on each
 * frame tick, and returns early while the shape is unchanged.
 */
#include "engine/ui/LandscapeLayout.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include <cmath>

namespace engine {
namespace {

// Chooses per component, so x can be overridden while y stays: (NaN, 20) over (5, 8) gives (5,
// 20). NaN needs isnan because it compares unequal even to itself.
Vector2 Pick(Vector2 landscape, Vector2 portrait) {
    return {std::isnan(landscape.x) ? portrait.x : landscape.x,
            std::isnan(landscape.y) ? portrait.y : landscape.y};
}

Vector3 Pick(Vector3 landscape, Vector3 portrait) {
    return {std::isnan(landscape.x) ? portrait.x : landscape.x,
            std::isnan(landscape.y) ? portrait.y : landscape.y,
            std::isnan(landscape.z) ? portrait.z : landscape.z};
}

} // namespace

void LandscapeLayout::Describe(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
    f("localScale", localScale);
}

LandscapeLayout::Placement LandscapeLayout::Read(const LayoutRect& rect) {
    return {rect.anchorMin(),        rect.anchorMax(), rect.pivot(),
            rect.anchoredPosition(), rect.sizeDelta(), rect.localScale()};
}

// The anchor, pivot and size setters each lay out the whole subtree again, so this is too costly
// to run without a change.
void LandscapeLayout::Write(LayoutRect& rect, const Placement& p) {
    rect.SetAnchorMin(p.anchorMin);
    rect.SetAnchorMax(p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetAnchoredPosition(p.anchoredPosition);
    rect.SetSizeDelta(p.sizeDelta);
    rect.SetLocalScale(p.localScale);
}

LandscapeLayout::Placement LandscapeLayout::Landscape() const {
    return {Pick(anchorMin, portrait.anchorMin), Pick(anchorMax, portrait.anchorMax),
            Pick(pivot, portrait.pivot),         Pick(anchoredPosition, portrait.anchoredPosition),
            Pick(sizeDelta, portrait.sizeDelta), Pick(localScale, portrait.localScale)};
}

void LandscapeLayout::Wake() {
    if (const auto* rect = dynamic_cast<const LayoutRect*>(&transform()))
        portrait = Read(*rect);
    else
        Log::Warning("LandscapeLayout on '" + sceneObject().name() + "': the object has no layout rectangle");
}

void LandscapeLayout::Refresh() {
    auto* rect = dynamic_cast<LayoutRect*>(&transform());
    // A square screen counts as portrait.
    const bool landscape = Screen::width() > Screen::height();
    if (!rect || landscape == applied) return;
    // What the element shows now is its portrait placement unless the landscape one is in force.
    Write(*rect, landscape ? Landscape() : portrait);
    applied = landscape;
}

} // namespace engine
