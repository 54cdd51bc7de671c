#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// What every pass of one frame needs to know about the camera and the surroundings.
struct RenderView {
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight;
    Vector3 cameraUp;
    int cullingMask = -1;
    Color ambient;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::black(); // colour × intensity; black without a light
    bool fog = false;
    Color fogColor;
    float fogStart = 0;
    float fogEnd = 1;

    // Whether the camera draws objects of `layer`.
    bool Draws(int layer) const { return layer < 0 || layer >= 32 || (cullingMask & (1 << layer)); }
};

} // namespace engine
