#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class LayoutRect;

enum class RenderMode {
    // Drawn over everything in screen pixels: the canvas's world space is the screen, in pixels
    // from the bottom-left corner.
    ScreenSpaceOverlay = 0,
    // Drawn by `worldCamera` on a plane `planeDistance` in front of it, filling its view (without a
    // camera it behaves as an overlay).
    ScreenSpaceCamera = 1,
    // A rectangle in the world like any other; its own LayoutRect sets its size.
    WorldSpace = 2,
};

// The root of a tree of UI elements. A root canvas (one with no canvas above it) sizes its
// LayoutRect to the pixels it covers divided by its scale factor, so its children lay out in canvas
// units, and places it over the screen (or its camera's view). Canvases nested in another are plain
// rectangles of their parent's tree. Root canvases draw and receive pointer events in DrawOrder.
// Layout is brought up to date when the canvas is enabled, when the screen changes and in every
// frame's input phase (where a tree is laid out again only when its root's size changed or a
// rectangle was made, moved or placed from outside); call Relayout to see a field change at once.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of a ScreenSpaceCamera canvas, and the event camera of a WorldSpace one.
    Ref<Camera> worldCamera;
    // Distance of a ScreenSpaceCamera canvas in front of its camera, world units.
    float planeDistance = 100;
    // Root canvases of higher order draw later (on top).
    int sortingOrder = 0;
    // Canvas units are this many pixels; a CanvasScaler on the same object sets it.
    float scaleFactor = 1;

    void Describe(Fields& f) override;

    LayoutRect* rectTransform() const;
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    // The outermost canvas of this canvas's tree (this one for a root canvas).
    Canvas* rootCanvas() const;
    // The camera pointer positions are seen through: null for an overlay (and for a camera canvas
    // without a camera); a WorldSpace canvas without a camera uses the main camera.
    Camera* eventCamera() const;
    // The size in pixels of the area a screen-space canvas covers: the screen, or its camera's view.
    Vector2 pixelSize() const;

    // Applies the scale factor, size and placement of a root canvas and lays out its tree.
    void Relayout();
    // Relayout of every enabled canvas.
    static void UpdateCanvases();
    // The enabled root canvases in the order they draw: camera and world canvases first (by camera
    // depth, then sorting order), then overlays (by sorting order); ties in hierarchy order.
    // `out` is cleared first.
    static void GetDrawOrder(std::vector<Canvas*>& out);
    // Room for `canvases` enabled canvases, so that enabling that many allocates nothing.
    static void ReserveEnabled(std::size_t canvases);
    // The nearest canvas on `object` or above it that is enabled; nullptr when none.
    static Canvas* Find(const SceneObject& object);

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Places a root canvas; lays out its tree when `everything`, or when the placement changed the
    // root's rectangle.
    void Layout(bool everything);
    // True when the root's rectangle changed.
    bool PlaceRoot(LayoutRect& rect);
    Canvas* FindRoot() const;

    // rootCanvas() as of a hierarchy version, kept while the canvas is active and has a LayoutRect
    // (whose moves the version follows).
    mutable Canvas* root = nullptr;
    mutable std::uint64_t rootVersion = 0;
};

} // namespace engine
