/*
 * Caches the graphics a pointer may hit, so that ForEachHit scans flat arrays instead of scene
 * trees. Rebuild takes the root canvases in draw order, and Collect appends each one's graphics to
 * one shared array, of which the canvas entry keeps a half-open slice. ForEachHit reads both
 * arrays from the end, so the order of appending here decides which graphic counts as topmost.
 * Current tells it whether the cache has to be rebuilt first.
 */
#include "engine/ui/RaycastTargets.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiChanges.h"

namespace engine {

RaycastTargets::RaycastTargets() {
    Reserve(16, 256);
}

void RaycastTargets::Reserve(std::size_t canvasCount, std::size_t graphicCount) {
    canvases.reserve(canvasCount);
    drawOrder.reserve(canvasCount);
    graphics.reserve(graphicCount);
    walk.reserve(graphicCount);
}

void RaycastTargets::Clear() {
    canvases.clear();
    graphics.clear();
    built = false;
}

RaycastTargets::DrawKey RaycastTargets::KeyOf(const Canvas& canvas) {
    const Camera* camera = canvas.worldCamera.Get();
    return {canvas.renderMode, camera, camera ? camera->depth : 0.0f, canvas.sortingOrder};
}

bool RaycastTargets::Current() const {
    // The version is compared before the loop because the loop follows raw canvas pointers stored
    // by the last rebuild.
    if (!built || builtVersion != UiChanges::targetsVersion()) return false;
    for (const CanvasTargets& entry : canvases)
        if (!(KeyOf(*entry.canvas) == entry.key)) return false;
    return true;
}

void RaycastTargets::Rebuild() {
    canvases.clear();
    graphics.clear();
    Canvas::GetDrawOrder(drawOrder);
    for (Canvas* canvas : drawOrder)
        Collect(*canvas);
    builtVersion = UiChanges::targetsVersion();
    built = true;
}

void RaycastTargets::Collect(Canvas& canvas) {
    const std::size_t begin = graphics.size();
    // Depth first, parent before children, children in order.
    walk.clear();
    walk.push_back(&canvas.sceneObject());
    while (!walk.empty()) {
        const SceneObject* object = walk.back();
        walk.pop_back();
        if (!object->activeInHierarchy()) continue;
        // A disabled canvas hides its subtree.
        bool hidden = false;
        for (const auto& component : object->components())
            if (auto* nested = ComponentCast<Canvas>(component.get()); nested && !nested->enabled())
                hidden = true;
        if (hidden) continue;
        for (const auto& component : object->components()) {
            auto* graphic = ComponentCast<Graphic>(component.get());
            if (graphic && graphic->raycastTarget() && graphic->isActiveAndEnabled())
                graphics.push_back({graphic, CanvasGroup::AnyOver(*object)});
        }
        // Pushed last to first because the stack pops from its end: with children A, B and C, A
        // and its whole subtree are visited before B.
        for (std::size_t i = object->childCount(); i-- > 0;)
            walk.push_back(object->GetChild(i));
    }
    // A canvas with nothing to hit cannot change what a raycast finds.
    if (graphics.size() > begin) canvases.push_back({&canvas, KeyOf(canvas), begin, graphics.size()});
}

} // namespace engine
