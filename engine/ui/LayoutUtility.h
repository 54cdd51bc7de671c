#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ray.h"

namespace engine {

class Camera;
class LayoutRect;

// Conversions between screen pixels and UI rectangles. `camera` is the camera the rectangle's
// canvas is seen through, or null for an overlay canvas (whose world space is screen pixels).
class LayoutUtility {
public:
    // The ray from the screen point into the scene: through the camera, or straight along +Z from
    // (x, y, −100) without one.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // The screen point (pixels) of a world point: projected by the camera, or its x and y without one.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // Where the screen point's ray meets the rectangle's plane, in world space. False when the ray
    // runs parallel to the plane, or (with a camera) meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const LayoutRect& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // As above, in the rectangle's local space (its pivot at the origin). False also when the
    // rectangle is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const LayoutRect& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // True when the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const LayoutRect& rect, Vector2 screenPoint,
                                             const Camera* camera);
};

} // namespace engine
