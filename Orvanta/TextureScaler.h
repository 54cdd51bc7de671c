#pragma once
#include "engine/gpu/Texture2D.h"
#include <memory>

namespace engine {
class RenderTexture;
}

namespace Orvanta::Tools {
class Texture2DOutliner;
}

// Resizes pictures on the GPU: the picture is drawn stretched into a render target and read back.
// Both operations give back the temporary target they use, leave the render target that was active
// before them active again and the pixel projection at its default. A width or height below 1 is refused with
// a logged error.
class TextureScaler {
public:
    // A new width × height RGBA texture with mipmaps, showing `src` stretched to that size, filtered
    // by `mode` (which also becomes `src`'s filter mode). Nullptr when the size is refused.
    static std::unique_ptr<engine::Texture2D> scaled(engine::Texture2D& src, int width, int height,
                                                     engine::FilterMode mode = engine::FilterMode::Trilinear);
    // Resizes `tex` itself to width × height, keeping its format, showing its former picture
    // stretched; its filter mode becomes `mode`. Unchanged when the size is refused.
    static void scale(engine::Texture2D& tex, int width, int height,
                      engine::FilterMode mode = engine::FilterMode::Trilinear);

private:
    friend class Orvanta::Tools::Texture2DOutliner;

    // Sets `src`'s filter mode, uploads it, makes a temporary width × height target with a depth
    // buffer active, clears it to transparent black and draws `src` stretched over it. Returns the
    // target, still active.
    static engine::RenderTexture* _gpu_scale(engine::Texture2D& src, int width, int height,
                                             engine::FilterMode fmode);
    // Loads the unit pixel projection (left 0, right 1, bottom 1, top 0) and clears the active
    // target's depth and colour to transparent black.
    static void ClearUnitTarget();
    // False, with an error naming `operation`, for a size below 1 × 1.
    static bool IsDrawableSize(const char* operation, int width, int height);
};
