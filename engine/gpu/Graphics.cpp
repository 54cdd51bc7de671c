/*
 * Converts rectangles from the loaded coordinates into pixels of the current device's target and
 * passes the quad on. The matrix is a single shared state, not tied to a target, so it stays
 * loaded across target changes until it is replaced or reset.
 */
#include "engine/gpu/Graphics.h"
#include "engine/gpu/GpuDevice.h"

namespace engine {
namespace {

struct PixelMatrix {
    bool loaded = false;
    float left = 0, right = 1, bottom = 1, top = 0;
};

PixelMatrix& Matrix() {
    static PixelMatrix matrix;
    return matrix;
}

} // namespace

void Graphics::LoadPixelMatrix(float left, float right, float bottom, float top) {
    Matrix() = {true, left, right, bottom, top};
}

void Graphics::ResetPixelMatrix() {
    Matrix() = {};
}

void Graphics::Clear(bool clearDepth, bool clearColor, Color background) {
    GpuDevice::Current().Clear(clearDepth, clearColor, background);
}

void Graphics::DrawTexture(Rect rect, const Texture2D& texture, const Material* material) {
    GpuDevice& device = GpuDevice::Current();
    const float width = static_cast<float>(device.targetWidth());
    const float height = static_cast<float>(device.targetHeight());
    PixelMatrix m = Matrix();
    // The default follows the target's size, so it is worked out at each draw and never stored.
    if (!m.loaded) m = {true, 0, width, height, 0};
    if (m.right == m.left || m.top == m.bottom) return;
    auto toX = [&](float x) { return (x - m.left) / (m.right - m.left) * width; };
    // With the default matrix and height 50, y = 10 gives (10 − 50) / (0 − 50) × 50 = 40, ten
    // pixels below the top in the device's upward rows.
    auto toY = [&](float y) { return (y - m.bottom) / (m.top - m.bottom) * height; };
    TextureQuad quad;
    quad.x0 = toX(rect.xMin());
    quad.x1 = toX(rect.xMax());
    quad.y0 = toY(rect.yMin());
    quad.y1 = toY(rect.yMax());
    quad.u0 = 0;
    quad.u1 = 1;
    quad.v0 = 1; // the texture's top row at rect.yMin
    quad.v1 = 0;
    device.DrawTexture(quad, texture, material);
}

} // namespace engine
