#pragma once
#include "engine/gpu/gl/GlProgram.h"
#include "engine/graphics/Mesh.h"
#include <array>
#include <vector>

namespace engine {

class Material;
struct Matrix4x4;
struct RenderView;

// The opaque meshes: every enabled MeshRenderer and SkinnedMeshRenderer whose layer the camera draws
// and whose bounding sphere touches the view, lit flat by one directional light and ambient light,
// fogged by distance. Skinned meshes are baked on the CPU each frame into buffers that are reused.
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
    // Sets the per-object uniforms; false when the object's bounds (radius about its origin, in its
    // local space) miss the view.
    struct Frustum;
    bool SetObject(const Frustum& frustum, const Matrix4x4& model, float radius, const Material& material);
    void DrawSkinned(const RenderView& view, const Frustum& frustum);
    void Upload(GpuMesh& gpu, const Mesh& mesh, bool dynamic);

    std::array<GpuMesh, 6> meshes{};
    GpuMesh skinned; // the buffers skinned meshes are drawn from
    Mesh baked;      // the pose being drawn, reused
    std::vector<float> interleaved;
    GLsizeiptr skinnedVertexBytes = 0, skinnedIndexBytes = 0; // the skinned buffers' sizes
    GlProgram program;
    GLint modelLocation = -1, normalLocation = -1, viewProjectionLocation = -1;
    GLint colorLocation = -1, emissionLocation = -1, ambientLocation = -1;
    GLint lightDirectionLocation = -1, lightColorLocation = -1;
    GLint cameraLocation = -1, fogLocation = -1, fogColorLocation = -1;
    int drawn = 0;
};

} // namespace engine
