/*
 * Converts points and rays between world, viewport and screen space from the camera's transform
 * and lens fields, and keeps a list of enabled cameras. A world point passes through camera space
 * to viewport fractions and then, through pixelRect, to pixels; the inverse functions undo these
 * steps in reverse. OnEnable adds the camera to one process-wide list, and OnDisable and the
 * destructor remove it. Nothing locks that list.
 */
#include "engine/scene/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Screen.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Built on the first call, so use during static initialisation works. The pointers are borrowed: a
// camera must leave the list before its memory is freed.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Does nothing when the camera is absent, so the destructor may run after OnDisable has already
// removed it.
void Forget(Camera* camera) {
    std::erase(EnabledCameras(), camera);
}

// A point exactly in the camera plane would divide by zero; keep it finite.
float SafeDepth(float z) {
    // The sign is kept, so a point just behind the camera stays behind it; zero counts as in
    // front.
    constexpr float tiny = 1e-7f;
    return std::fabs(z) < tiny ? (z < 0 ? -tiny : tiny) : z;
}

} // namespace

Camera::Camera() {
    SetTicks(false, false);
}

Camera::~Camera() {
    // Objects freed without hooks (engine reset) never run OnDisable.
    Forget(this);
}

void Camera::Describe(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
    f("cullingMask", cullingMask);
    f("rect", rect);
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : EnabledCameras()) {
        if (camera->sceneObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

// This is the live list: enabling or disabling a camera while iterating over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return EnabledCameras();
}

// On an 800 by 600 screen, rect {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

void Camera::SetPixelRect(Rect pixels) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

// An empty view yields 1, so the projections that divide by the aspect stay finite.
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Quaternion inverse = Quaternion::Inverse(transform().rotation());
    // Inverting p = R * c + t gives c = R⁻¹ * p + R⁻¹ * -t, hence the rotated negative position.
    // An unrotated camera at (0, 0, -10) puts the world origin at z = 10.
    return Matrix4x4::TRS(inverse * -transform().position(), inverse, Vector3::one());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// The same mapping as projectionMatrix() followed by the perspective divide, written out so that a
// round trip through ViewportToWorldPoint loses as little precision as possible.
Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Vector3 c = Quaternion::Inverse(transform().rotation()) * (worldPoint - transform().position());
    // With a 60 degree field, f is about 1.732, so a point 10 ahead and 5.77 up lands at y = 1,
    // the top edge.
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float z = SafeDepth(c.z);
    // Depth is returned as c.z, not the nudged z, so callers see the true distance, negative
    // behind the camera.
    return {0.5f + 0.5f * (f / aspect()) * c.x / z, 0.5f + 0.5f * f * c.y / z, c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // At z = 0 every viewport point collapses onto the camera's position.
    const float z = viewportPoint.z;
    const Vector3 c{(2 * viewportPoint.x - 1) * z * aspect() / f, (2 * viewportPoint.y - 1) * z / f, z};
    return transform().position() + transform().rotation() * c;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const {
    Rect r = pixelRect();
    return {r.x + viewportPoint.x * r.width, r.y + viewportPoint.y * r.height, viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screenPoint) const {
    Rect r = pixelRect();
    // A view without width or height divides by 1 instead of zero.
    const float w = r.width != 0 ? r.width : 1.0f;
    const float h = r.height != 0 ? r.height : 1.0f;
    return {(screenPoint.x - r.x) / w, (screenPoint.y - r.y) / h, screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    // The given z is replaced by the near distance, which must be above 0: at 0 this point equals
    // the camera's position and leaves no direction.
    const Vector3 onNear = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane});
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

} // namespace engine
