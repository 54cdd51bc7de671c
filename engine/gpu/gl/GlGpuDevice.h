#pragma once
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/gl/GlProgram.h"
#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine {

class Shader;

// The GPU device on OpenGL 3.3, in the GL context current when it is used (the window's). Render
// targets are framebuffers with a colour texture (and a depth buffer when asked); textures are
// uploaded when their version changes; shaders are compiled from their GLSL forms on first use (a
// shader that does not compile is logged once and drawn with the default shader).
class GlGpuDevice final : public GpuDevice {
public:
    GlGpuDevice();
    ~GlGpuDevice() override;

    const char* name() const override { return "gl"; }
    void SetRenderTarget(RenderTexture* target) override;
    int targetWidth() const override;
    int targetHeight() const override;
    void Clear(bool clearDepth, bool clearColor, Color background) override;
    void DrawTexture(const TextureQuad& quad, const Texture2D& texture, const Material* material) override;
    void ReadPixels(PixelRect source, Texture2D& destination, int destX, int destY) override;
    void ForgetTexture(const Texture2D& texture) override;
    void ForgetRenderTexture(const RenderTexture& target) override;

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
    };
    struct Uploaded {
        GLuint texture = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };
    struct Compiled {
        GlProgram program;
        unsigned version = 0;
        bool failed = false;
    };

    void BindTarget();
    GLuint TextureOf(const Texture2D& texture);
    const GlProgram& ProgramOf(const Shader& shader);

    std::unordered_map<const RenderTexture*, Target> targets;
    std::unordered_map<const Texture2D*, Uploaded> textures;
    std::unordered_map<const Shader*, std::unique_ptr<Compiled>> programs;
    RenderTexture* target = nullptr;
    GLuint vao = 0;
    GLuint buffer = 0;
};

} // namespace engine
