#pragma once
#include "engine/gpu/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

class Material;
class RenderTexture;

// A screen-aligned rectangle to draw, in pixels of the active target from its bottom-left corner,
// with the texture coordinates at its two corners. x0 > x1 or y0 > y1 mirror the picture.
struct TextureQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Where Graphics, RenderTexture and Texture2D::ReadPixels do their work. A CPU device always exists
// and is current until another one is set (the GL device, once a window has a context). Drawing
// blends over what is there: colour by source alpha, alpha as source + destination × (1 − source).
class GpuDevice {
public:
    GpuDevice();
    virtual ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    // The device in use: the last one set, else the CPU device.
    static GpuDevice& Current();
    // Null goes back to the CPU device. The device must outlive its use.
    static void SetCurrent(GpuDevice* device);
    // The CPU device.
    static GpuDevice& Cpu();

    virtual const char* name() const = 0;
    // Null: the screen (the window's back buffer, or a screen-sized buffer on the CPU).
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    // Size of the active target in pixels.
    virtual int targetWidth() const = 0;
    virtual int targetHeight() const = 0;
    virtual void Clear(bool clearDepth, bool clearColor, Color background) = 0;
    // Draws `texture` through `material`'s shader (the default shader when null or when it names none).
    virtual void DrawTexture(const TextureQuad& quad, const Texture2D& texture, const Material* material) = 0;
    // Copies `source` of the active target into `destination` at (destX, destY), clipped to both.
    virtual void ReadPixels(PixelRect source, Texture2D& destination, int destX, int destY) = 0;

    // Drop what the device keeps for an object about to be deleted.
    virtual void ForgetTexture(const Texture2D& texture) { (void)texture; }
    virtual void ForgetRenderTexture(const RenderTexture& target) { (void)target; }
    // Every live device forgets `target` (devices may switch during its life).
    static void ForgetEverywhere(const RenderTexture& target);
    static void ForgetEverywhere(const Texture2D& texture);
};

} // namespace engine
