#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Material;
class Texture2D;

// Immediate drawing of textures into the active target (RenderTexture::active) on the current
// GpuDevice:
//
//     RenderTexture::SetActive(RenderTexture::GetTemporary(w, h, 32));
//     Graphics::LoadPixelMatrix(0, 1, 1, 0);
//     Graphics::Clear(true, true, Color::clear());
//     Graphics::DrawTexture({0, 0, 1, 1}, source);   // source stretched over the whole target
//     result.ReadPixels({0, 0, w, h}, 0, 0);
class Graphics {
public:
    // The coordinates DrawTexture rectangles are given in: x runs from `left` at the target's left
    // edge to `right` at its right edge, y from `bottom` at its bottom edge to `top` at its top edge.
    // Until one is loaded: pixels with y growing downward (0, width, height, 0).
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    // Back to the default pixel coordinates.
    static void ResetPixelMatrix();
    static void Clear(bool clearDepth, bool clearColor, Color background);
    // Draws `texture` over `rect` with the texture's top-left corner at (rect.xMin, rect.yMin) and
    // its bottom-right corner at (rect.xMax, rect.yMax), through `material` (null: the default
    // shader, the texture as it is).
    static void DrawTexture(Rect rect, const Texture2D& texture, const Material* material = nullptr);
};

} // namespace engine
