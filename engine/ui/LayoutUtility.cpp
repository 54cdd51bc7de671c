#include "engine/ui/LayoutUtility.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Camera.h"
#include "engine/ui/LayoutRect.h"
#include <cmath>

namespace engine {
namespace {

// Where `ray` meets the plane of the rectangle (its local z = 0), in world space and as local x, y.
// Works on the rectangle's matrix directly, so a zero z scale is fine; a zero x or y scale is not.
bool IntersectPlane(const LayoutRect& rect, const Ray& ray, bool anyDistance, Vector3& world,
                    Vector2& local) {
    const Matrix4x4& m = rect.localToWorldMatrix();
    const Vector3 axisX{m(0, 0), m(1, 0), m(2, 0)};
    const Vector3 axisY{m(0, 1), m(1, 1), m(2, 1)};
    const Vector3 origin = m.GetPosition();
    const Vector3 normal = Vector3::Cross(axisX, axisY);
    const float area = normal.SqrMagnitude();
    if (!(area > 1e-20f)) return false;
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f * std::sqrt(area)) return false;
    const float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
    if (!anyDistance && distance < 0) return false;
    world = ray.GetPoint(distance);
    // Solve world - origin = u axisX + v axisY; the determinant of that system is |normal|².
    const Vector3 d = world - origin;
    const float xx = Vector3::Dot(axisX, axisX);
    const float yy = Vector3::Dot(axisY, axisY);
    const float xy = Vector3::Dot(axisX, axisY);
    const float dx = Vector3::Dot(axisX, d);
    const float dy = Vector3::Dot(axisY, d);
    local = {(dx * yy - dy * xy) / area, (dy * xx - dx * xy) / area};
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
    Vector2 local;
    return IntersectPlane(rect, ScreenPointToRay(camera, screenPoint), camera == nullptr, worldPoint, local);
}

bool LayoutUtility::ScreenPointToLocalPointInRectangle(const LayoutRect& rect, Vector2 screenPoint,
                                                       const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    return IntersectPlane(rect, ScreenPointToRay(camera, screenPoint), camera == nullptr, world, localPoint);
}

bool LayoutUtility::RectangleContainsScreenPoint(const LayoutRect& rect, Vector2 screenPoint,
                                                 const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

} // namespace engine
