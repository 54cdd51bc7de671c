#pragma once
#include "engine/gpu/GpuDevice.h"
#include <unordered_map>
#include <vector>

namespace engine {

// The GPU device on the CPU: render targets are arrays of colours, drawing runs the shaders' CPU
// forms pixel by pixel (a pixel is covered when its centre lies inside the quad). The screen is a
// buffer of Screen's size.
class CpuGpuDevice final : public GpuDevice {
public:
    const char* name() const override { return "cpu"; }
    void SetRenderTarget(RenderTexture* target) override;
    int targetWidth() const override;
    int targetHeight() const override;
    void Clear(bool clearDepth, bool clearColor, Color background) override;
    void DrawTexture(const TextureQuad& quad, const Texture2D& texture, const Material* material) override;
    void ReadPixels(PixelRect source, Texture2D& destination, int destX, int destY) override;
    void ForgetRenderTexture(const RenderTexture& target) override;

private:
    struct Surface {
        int width = 0;
        int height = 0;
        std::vector<Color> pixels;
    };
    Surface& Active();

    std::unordered_map<const RenderTexture*, Surface> surfaces;
    Surface screen;
    RenderTexture* target = nullptr;
};

} // namespace engine
