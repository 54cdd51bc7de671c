#pragma once
#include "engine/gpu/Texture2D.h"
#include <memory>

namespace Orvanta::Tools {

// Outlines pictures on the GPU with the shader "Orvanta/SimpleOutline" (SimpleOutlineShader).
class Texture2DOutliner {
public:
    // A new width × height ARGB texture (no mipmaps, filter `mode`) showing `source` with a white
    // outline of `outlineSize` pixels around its opaque shapes: `source` is stretched to width ×
    // height, placed at offset floor(outlineSize) in a picture floor(2 · outlineSize) larger each
    // way, and that padded picture is drawn back down to width × height through the outline shader.
    // Without the shader: an error names it and the padded picture comes back as it is. A width or
    // height below 1, or an `outlineSize` that is not a number or pads past the int range: an error
    // and nullptr. `source`'s filter mode becomes `mode`. The temporary
    // target is given back and the target active before is active again.
    static std::unique_ptr<engine::Texture2D> Outline(engine::Texture2D& source, int width, int height,
                                                      float outlineSize,
                                                      engine::FilterMode mode = engine::FilterMode::Bilinear);
};

} // namespace Orvanta::Tools
