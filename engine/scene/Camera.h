#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ray.h"
#include <vector>

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

// A perspective view of the scene from its object's transform, looking along its forward (+Z) with
// its up as up (left-handed). Spaces:
// - viewport: (0, 0) bottom-left to (1, 1) top-right of the camera's view;
// - screen: pixels from the bottom-left corner of the screen (the view covers pixelRect);
// - in both, z is the distance in front of the camera along its forward axis, in world units.
// The projection maps the near plane to depth −1 and the far plane to +1 (OpenGL clip space).
// Scale on the camera's transform is ignored.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Cameras draw in increasing depth order; later ones on top.
    float depth = -1;
    // Layers drawn: bit n for layer n.
    int cullingMask = -1;
    // The part of the screen the camera draws to, as fractions of the screen (0..1).
    Rect rect{0, 0, 1, 1};

    void Describe(Fields& f) override;

    // The enabled camera tagged "MainCamera" (the first enabled one if several), else the first
    // enabled camera; nullptr when there is none.
    static Camera* main();
    // Enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The view in screen pixels: `rect` scaled by the screen size.
    Rect pixelRect() const;
    // Sets `rect` so that the view covers `pixels` of the current screen.
    void SetPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width ÷ height of the view.
    float aspect() const;

    // World to camera space: the inverse of the camera's position and rotation (x right, y up,
    // z forward).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to clip space (perspective, near → −1, far → +1).
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    // The ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
