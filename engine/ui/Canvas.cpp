/*
 * Keeps the list of enabled canvases, sizes and places the root ones, and works out their draw
 * order. Enabling adds a canvas to the shared list and lays it out; disabling or destroying
 * removes it. UpdateCanvases passes one dirty flag to Layout, which skips nested canvases, takes
 * the scale factor from an active CanvasScaler, lets PlaceRoot fit the rectangle and then lays out
 * the children if needed. Root lookups are cached against the UiChanges hierarchy version, so
 * changes to the list are reported there.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiChanges.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Built on first use, so it exists whichever canvas comes first. The order is that of enabling,
// not of drawing.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Hierarchy order of two objects of the loaded scenes: scene order, then depth-first order.
bool HierarchyBefore(const SceneObject& a, const SceneObject& b) {
    constexpr int maxDepth = 64;
    const SceneObject* chainA[maxDepth];
    const SceneObject* chainB[maxDepth];
    int depthA = 0;
    int depthB = 0;
    for (const SceneObject* o = &a; o && depthA < maxDepth; o = o->parent())
        chainA[depthA++] = o;
    for (const SceneObject* o = &b; o && depthB < maxDepth; o = o->parent())
        chainB[depthB++] = o;
    // The last entry of a chain is its topmost object. The scene whose root decides is the one
    // found first in the engine's list.
    const SceneObject* rootA = chainA[depthA - 1];
    const SceneObject* rootB = chainB[depthB - 1];
    if (rootA->scene() != rootB->scene()) {
        for (const auto& scene : Engine::Get().scenes()) {
            if (scene.get() == rootA->scene()) return true;
            if (scene.get() == rootB->scene()) return false;
        }
        return false;
    }
    // Walk down from the roots to where the chains part.
    int i = depthA - 1;
    int j = depthB - 1;
    // With a = root/A/X and b = root/B, the chains part at A and B; sibling indices 1 and 3 put a
    // first. For the same object both indexes end at -1 and the answer is false, as a strict
    // ordering needs.
    while (i >= 0 && j >= 0 && chainA[i] == chainB[j]) {
        --i;
        --j;
    }
    if (i < 0) return j >= 0; // a is an ancestor of b
    if (j < 0) return false;
    return chainA[i]->GetSiblingIndex() < chainB[j]->GetSiblingIndex();
}

// Camera and world canvases draw first, under the overlays.
int DrawLayer(const Canvas& canvas) {
    // Having no worldCamera means layer 1 in whatever mode, so DrawsBefore can read the camera of
    // a layer 0 canvas without a check.
    return canvas.renderMode == RenderMode::ScreenSpaceOverlay || !canvas.worldCamera ? 1 : 0;
}

// Compares layer, then camera depth (layer 0 only), then sortingOrder, then hierarchy. A higher
// sortingOrder therefore can't lift a canvas over one whose camera has a greater depth.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    const int layerA = DrawLayer(*a);
    const int layerB = DrawLayer(*b);
    if (layerA != layerB) return layerA < layerB;
    if (layerA == 0 && a->worldCamera->depth != b->worldCamera->depth)
        return a->worldCamera->depth < b->worldCamera->depth;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return HierarchyBefore(a->sceneObject(), b->sceneObject());
}

} // namespace

Canvas::Canvas() {
    SetTicks(false, false);
}

Canvas::~Canvas() {
    // Erasing does nothing if OnDisable has already removed this canvas. The version change makes
    // other canvases drop a cached root that may point here.
    std::erase(EnabledCanvases(), this);
    UiChanges::HierarchyChanged();
}

void Canvas::Describe(Fields& f) {
    f("renderMode", renderMode);
    f("worldCamera", worldCamera);
    f("planeDistance", planeDistance);
    f("sortingOrder", sortingOrder);
    f("scaleFactor", scaleFactor);
}

void Canvas::Wake() {
    // Called for its side effect: the first call adds the event system to the engine's frame, and
    // its DispatchInput is what runs UpdateCanvases.
    EventSystem::Get();
}

void Canvas::OnEnable() {
    // The hierarchy change must come before Relayout, which asks isRootCanvas and could otherwise
    // get a root cached before this canvas was enabled.
    EnabledCanvases().push_back(this);
    UiChanges::HierarchyChanged();
    Relayout();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    UiChanges::HierarchyChanged();
}

LayoutRect* Canvas::rectTransform() const {
    return ComponentCast<LayoutRect>(&transform());
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
    // Canvases above an active one are active, so their enabling and disabling reach UiChanges.
    if (!sceneObject().activeInHierarchy() || !rectTransform()) return FindRoot();
    // The null test covers the first call, when rootVersion is still 0 and might equal the current
    // version.
    if (!root || rootVersion != UiChanges::hierarchyVersion()) {
        root = FindRoot();
        rootVersion = UiChanges::hierarchyVersion();
    }
    return root;
}

Canvas* Canvas::FindRoot() const {
    // Starts from this canvas, so the result is never null, and keeps climbing after a match so
    // that the outermost enabled canvas wins. Find stops at the first instead.
    const Canvas* outermost = this;
    for (const SceneObject* o = sceneObject().parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) outermost = c;
    return const_cast<Canvas*>(outermost);
}

Canvas* Canvas::Find(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Camera* Canvas::eventCamera() const {
    // Mode and camera come from the root, so those set on a nested canvas have no effect here.
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera.Get();
    case RenderMode::WorldSpace:
        return root->worldCamera ? root->worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::pixelSize() const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        Rect view = worldCamera->pixelRect();
        return view.size();
    }
    return Screen::size();
}

void Canvas::Relayout() {
    Layout(true);
}

// Nested canvases return early, as their rectangles are laid out by the root's ApplyChildren. The
// scale factor has to be refreshed before PlaceRoot, which divides the pixel size by it.
void Canvas::Layout(bool everything) {
    // A world canvas follows its object like any rectangle: nothing to place.
    if (!everything && renderMode == RenderMode::WorldSpace) return;
    LayoutRect* rect = rectTransform();
    if (!rect || !isRootCanvas()) return;
    if (renderMode == RenderMode::WorldSpace) {
        if (everything) rect->ForceUpdateRect();
        return;
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaleFactor = scaler->ComputeScaleFactor(pixelSize());
    // PlaceRoot stands left of the || on purpose: the other way round, a full layout would skip
    // the placement.
    if (PlaceRoot(*rect) || everything) rect->ApplyChildren();
}

// The result comes from DriveSize alone. A camera that only moves thus takes the canvas along
// without its children being laid out again.
bool Canvas::PlaceRoot(LayoutRect& rect) {
    // Zero, negative, NaN and infinite factors count as 1, so the division below stays finite. A
    // 1920x1080 screen at factor 2 gives a rectangle of 960x540 units, centred at (960, 540, 0)
    // with world scale 2.
    const float scale = scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
    const Vector2 pixels = pixelSize();
    const bool resized = rect.DriveSize(pixels / scale);

    Vector3 position{pixels.x * 0.5f, pixels.y * 0.5f, 0};
    Quaternion rotation = Quaternion::identity();
    float worldScale = scale;
    if (Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr) {
        const Rect view = camera->pixelRect();
        position = camera->ScreenToWorldPoint({view.center().x, view.center().y, planeDistance});
        rotation = camera->transform().rotation();
        // Height of the camera's view at planeDistance. With a 60 degree field of view and
        // distance 100 it is about 115.5 world units; over a view 1080 pixels high at factor 1,
        // one canvas unit becomes about 0.107 world units, so 1080 of them fill the view.
        const float viewHeight = 2 * planeDistance * std::tan(camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
        worldScale = view.height > 0 ? viewHeight * scale / view.height : 1.0f;
    }

    Vector3 local = Vector3::one() * worldScale;
    // The parent's scale is divided out so that the world scale comes out as computed: under a
    // parent scaled by 2, a world scale of 1 needs a local scale of 0.5.
    if (Transform* parent = rect.parent()) {
        const Vector3 parentScale = parent->lossyScale();
        local = {worldScale / parentScale.x, worldScale / parentScale.y, worldScale / parentScale.z};
    }
    // Values are written only when they differ, so a canvas that stays put sets nothing in its
    // transform.
    if (rect.localScale() != local) rect.SetLocalScale(local);
    if (!Identical(rect.rotation(), rotation)) rect.SetRotation(rotation);
    if (rect.position() != position) rect.SetPosition(position);
    rect.Sync();
    return resized;
}

void Canvas::UpdateCanvases() {
    // In a frame where no rectangle was made, moved or placed from outside, laying a tree out again
    // would write nothing: only the roots are placed (they follow the screen and their cameras).
    const bool dirty = UiChanges::TakeLayoutDirty();
    auto& canvases = EnabledCanvases();
    // Indexing keeps the loop valid if a canvas is enabled during a layout and the list
    // reallocates; the newcomer is then reached too.
    for (std::size_t i = 0; i < canvases.size(); ++i)
        canvases[i]->Layout(dirty);
}

void Canvas::ReserveEnabled(std::size_t canvases) {
    EnabledCanvases().reserve(canvases);
}

void Canvas::GetDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : EnabledCanvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
    // Insertion sort: stable, in place (no allocation), and there are only a few canvases.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && DrawsBefore(out[j], out[j - 1]); --j)
            std::swap(out[j], out[j - 1]);
}

} // namespace engine
