#pragma once
#include "engine/gpu/gl/GlProgram.h"
#include <array>

namespace engine {

struct RenderView;

// The opaque meshes: every enabled MeshRenderer whose layer the camera draws and whose bounding
// sphere touches the view, lit flat by one directional light and ambient light, fogged by distance.
class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Build(std::string& error);
    void Draw(const RenderView& view);
    // Meshes drawn by the last Draw (tests, benchmarks).
    int drawnCount() const { return drawn; }

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    std::array<GpuMesh, 6> meshes{};
    GlProgram program;
    GLint modelLocation = -1, normalLocation = -1, viewProjectionLocation = -1;
    GLint colorLocation = -1, emissionLocation = -1, ambientLocation = -1;
    GLint lightDirectionLocation = -1, lightColorLocation = -1;
    GLint cameraLocation = -1, fogLocation = -1, fogColorLocation = -1;
    int drawn = 0;
};

} // namespace engine
