#include "engine/ui/LayoutUtility.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Camera.h"
#include "engine/ui/LayoutRect.h"
#include <cmath>

namespace engine {
namespace {

bool IntersectPlane(const LayoutRect& rect, const Ray& ray, bool anyDistance, Vector3& hit) {
    const Vector3 normal = rect.rotation() * Vector3::back();
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(rect.position() - ray.origin, normal) / facing;
    if (!anyDistance && distance < 0) return false;
    hit = ray.GetPoint(distance);
    return true;
}

} // namespace

Ray LayoutUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return Ray({screenPoint.x, screenPoint.y, -100}, Vector3::forward());
}

Vector2 LayoutUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    return ToVector2(camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint);
}

bool LayoutUtility::ScreenPointToWorldPointInRectangle(const LayoutRect& rect, Vector2 screenPoint,
                                                       const Camera* camera, Vector3& worldPoint) {
    // Without a camera the view is a parallel projection, so planes behind the ray's origin count.
    return IntersectPlane(rect, ScreenPointToRay(camera, screenPoint), camera == nullptr, worldPoint);
}

bool LayoutUtility::ScreenPointToLocalPointInRectangle(const LayoutRect& rect, Vector2 screenPoint,
                                                       const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Matrix4x4 toLocal;
    if (!rect.localToWorldMatrix().TryInverse(toLocal)) return false;
    localPoint = ToVector2(toLocal.MultiplyPoint3x4(world));
    return true;
}

bool LayoutUtility::RectangleContainsScreenPoint(const LayoutRect& rect, Vector2 screenPoint,
                                                 const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

} // namespace engine
