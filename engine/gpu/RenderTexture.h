#pragma once
#include "engine/core/Object.h"

namespace engine {

// A picture the GPU draws into instead of the screen. Its pixels live on the device (see
// GpuDevice); read them with Texture2D::ReadPixels while it is the active target.
class RenderTexture : public Object {
public:
    // `width` × `height` pixels (each at least 1) of RGBA, with a depth buffer of `depthBits` (0: none).
    RenderTexture(int width, int height, int depthBits = 0);
    ~RenderTexture() override;

    int width() const { return w; }
    int height() const { return h; }
    int depth() const { return depthBits; }

    // A target of that size from a pool: one released earlier with the same size and depth, or a new
    // one. Its contents are undefined. Give it back with ReleaseTemporary.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
    // Returns a temporary target to the pool (the screen becomes active if it was). Others are ignored.
    static void ReleaseTemporary(RenderTexture* target);
    // Frees the pooled targets not in use.
    static void ReleaseUnusedTemporaries();

    // Where drawing and ReadPixels go: a render texture, or null for the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

private:
    int w;
    int h;
    int depthBits;
};

} // namespace engine
