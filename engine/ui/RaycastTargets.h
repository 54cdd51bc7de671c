#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// The graphics pointer events may hit, root canvas by root canvas in draw order and each canvas's in
// hierarchy order: enabled graphics with raycastTarget set, on active objects, not under a disabled
// canvas. Kept until UiChanges reports a change to the targets or a canvas's draw order moves, so a
// raycast tests those graphics alone instead of walking every canvas tree (and asks the canvas groups
// only about graphics under one).
class RaycastTargets {
public:
    RaycastTargets();

    // Calls `hit(graphic)` for every target containing `screenPoint` that no canvas group keeps from
    // blocking, the last drawn (topmost) first, until `hit` returns false.
    template <class Hit> void ForEachHit(Vector2 screenPoint, Hit&& hit);

    void Reserve(std::size_t canvases, std::size_t graphics);
    void Clear();

private:
    // What orders root canvases among themselves, besides hierarchy order (see Canvas::GetDrawOrder).
    struct DrawKey {
        RenderMode mode;
        const Camera* camera;
        float cameraDepth;
        int sortingOrder;
        bool operator==(const DrawKey&) const = default;
    };
    struct CanvasTargets {
        Canvas* canvas;
        DrawKey key;
        std::size_t begin; // its graphics: graphics[begin, end)
        std::size_t end;
    };
    struct Target {
        Graphic* graphic;
        bool grouped; // under an enabled canvas group, which may let pointer events through
    };

    static DrawKey KeyOf(const Canvas& canvas);
    bool Current() const;
    void Rebuild();
    void Collect(Canvas& canvas);

    std::vector<CanvasTargets> canvases;
    std::vector<Target> graphics;
    std::vector<Canvas*> drawOrder;
    std::vector<const SceneObject*> walk;
    std::uint64_t builtVersion = 0;
    bool built = false;
};

template <class Hit> void RaycastTargets::ForEachHit(Vector2 screenPoint, Hit&& hit) {
    if (!Current()) Rebuild();
    for (std::size_t c = canvases.size(); c-- > 0;) {
        const CanvasTargets& entry = canvases[c];
        const Camera* camera = entry.canvas->eventCamera();
        if (camera && !camera->pixelRect().Contains(screenPoint)) continue;
        for (std::size_t i = entry.end; i-- > entry.begin;) {
            const Target& target = graphics[i];
            Graphic& graphic = *target.graphic;
            if (graphic.Raycast(screenPoint, camera) &&
                (!target.grouped || CanvasGroup::BlocksRaycasts(graphic.sceneObject())) && !hit(graphic))
                return;
        }
    }
}

} // namespace engine
