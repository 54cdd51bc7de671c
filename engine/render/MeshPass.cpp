/*
 * Draws the opaque geometry front to back in state, not in order: Draw sets the depth, culling and
 * per-frame uniforms, then walks the rigid renderers and last the skinned ones. Both loops go
 * through SetObject, which culls against the view and sets the per-object uniforms. Build must
 * have succeeded first, as it links the shader and uploads the primitive meshes. Rigid objects
 * share those static buffers, while skinned meshes take turns in one dynamic set that is
 * overwritten before each draw.
 */
#include "engine/render/MeshPass.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/render/RenderView.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Locations 0 and 1 match the attribute pointers set in Upload. The normal is passed on
// unnormalised because the fragment shader normalises it after interpolation.
constexpr const char* vertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(position, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * normal;
    gl_Position = uViewProjection * world;
}
)";

// The light direction is the way the light travels, hence the minus sign in the dot product. Fog
// is linear: with start 10 and end 50, a point 30 away gets f = 20 / 40 = 0.5, half its own colour
// and half fog. The 1e-4 floor avoids a division by zero when start and end coincide. The output
// alpha is 1 whatever uColor.a holds.
constexpr const char* fragmentSource = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCamera;
uniform vec3 uFog; // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - distance(vWorld, uCamera)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        lit = mix(uFogColor, lit, f);
    }
    fragColor = vec4(lit, 1.0);
}
)";

} // namespace

// The six planes of the view volume (Gribb and Hartmann), for sphere tests: a·x + b·y + c·z + d ≥ −r·|n|.
struct MeshPass::Frustum {
    // Each plane holds its inward normal in x, y, z and its offset in w, so points inside give a
    // value of 0 or more.
    Vector4 planes[6];

    // A point is in view when its clip coordinates satisfy -w <= x, y, z <= w. Each inequality
    // becomes the last row plus or minus another row, for example w + x >= 0 gives r3 + r0.
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vector4& p : planes) {
            // Unit normals turn the plane value into a distance in world units, which Touches can
            // compare with a radius directly.
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0) p = p / length;
        }
    }

    // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a distance of -3
    // fails and -1.5 passes. A sphere near a corner of the view may pass although it is outside,
    // which costs a draw but loses nothing visible.
    bool Touches(Vector3 centre, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
        return true;
    }
};

MeshPass::~MeshPass() {
    // Deleting the name 0 is ignored by GL, so this also works when Build never ran or no skinned
    // mesh was drawn.
    for (GpuMesh* mesh : {&meshes[0], &meshes[1], &meshes[2], &meshes[3], &meshes[4], &meshes[5], &skinned}) {
        glDeleteBuffers(1, &mesh->vertexBuffer);
        glDeleteBuffers(1, &mesh->indexBuffer);
        glDeleteVertexArrays(1, &mesh->vao);
    }
}

// Interleaved positions and normals into `gpu`'s buffers: static ones once, dynamic ones grown only
// when a larger mesh comes.
void MeshPass::Upload(GpuMesh& gpu, const Mesh& mesh, bool dynamic) {
    // Assumes one normal per vertex, as both arrays are read with the same index.
    interleaved.clear();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p = mesh.vertices[i], n = mesh.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    const auto vertexBytes = static_cast<GLsizeiptr>(interleaved.size() * sizeof(float));
    const auto indexBytes = static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t));
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // The vertex array comes first because it records the index buffer binding; bound the other
    // way round, the index buffer would attach to whichever array was current.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // The recorded sizes belong to the one skinned buffer set, so `dynamic` must be used with
    // `skinned` alone. After a 4000-byte mesh, one of 3000 bytes reuses the storage and one of
    // 5000 reallocates it.
    if (!dynamic || vertexBytes > skinnedVertexBytes) {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, interleaved.data(),
                     dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
        if (dynamic) skinnedVertexBytes = vertexBytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, interleaved.data());
    }
    if (!dynamic || indexBytes > skinnedIndexBytes) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.triangles.data(),
                     dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
        if (dynamic) skinnedIndexBytes = indexBytes;
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, mesh.triangles.data());
    }
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // Six floats make a stride of 24 bytes, with the normal 12 bytes in.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
}

bool MeshPass::Build(std::string& error) {
    if (!program.Build("mesh shader", vertexSource, fragmentSource, error)) return false;
    modelLocation = program.Uniform("uModel");
    normalLocation = program.Uniform("uNormal");
    viewProjectionLocation = program.Uniform("uViewProjection");
    colorLocation = program.Uniform("uColor");
    emissionLocation = program.Uniform("uEmission");
    ambientLocation = program.Uniform("uAmbient");
    lightDirectionLocation = program.Uniform("uLightDirection");
    lightColorLocation = program.Uniform("uLightColor");
    cameraLocation = program.Uniform("uCamera");
    fogLocation = program.Uniform("uFog");
    fogColorLocation = program.Uniform("uFogColor");

    // The array index is the PrimitiveMesh value, which Draw uses to look the mesh up again.
    for (std::size_t kind = 0; kind < meshes.size(); ++kind)
        Upload(meshes[kind], Mesh::Primitive(static_cast<PrimitiveMesh>(kind)), false);
    // Unbinding keeps later index buffer bindings from changing the last primitive's vertex array.
    glBindVertexArray(0);
    return true;
}

void MeshPass::Draw(const RenderView& view) {
    drawn = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Outward normals wind clockwise on screen in our left-handed space.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    program.Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, view.viewProjection.data());
    glUniform3f(ambientLocation, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(lightDirectionLocation, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
    glUniform3f(lightColorLocation, view.lightColor.r, view.lightColor.g, view.lightColor.b);
    glUniform3f(cameraLocation, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(fogLocation, view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
    glUniform3f(fogColorLocation, view.fogColor.r, view.fogColor.g, view.fogColor.b);

    // Built once per frame and shared with the skinned meshes.
    const Frustum frustum(view.viewProjection);
    int boundKind = -1;
    for (const MeshRenderer* renderer : MeshRenderer::enabledRenderers()) {
        if (!view.Draws(renderer->sceneObject().layer())) continue;
        if (!SetObject(frustum, renderer->transform().localToWorldMatrix(),
                       renderer->sharedMesh().boundingRadius(), renderer->material()))
            continue;
        const int kind = static_cast<int>(renderer->mesh());
        const GpuMesh& gpu = meshes[static_cast<std::size_t>(kind >= 0 && kind < 6 ? kind : 0)];
        // Neighbouring renderers with the same primitive skip the rebind.
        if (kind != boundKind) {
            glBindVertexArray(gpu.vao);
            boundKind = kind;
        }
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn;
    }
    // Comes after the loop because Upload binds the skinned vertex array, which boundKind knows
    // nothing about.
    DrawSkinned(view, frustum);
    glDisable(GL_CULL_FACE);
}

void MeshPass::DrawSkinned(const RenderView& view, const Frustum& frustum) {
    for (const SkinnedMeshRenderer* renderer : SkinnedMeshRenderer::enabledRenderers()) {
        if (!view.Draws(renderer->sceneObject().layer()) || !renderer->sharedMesh()) continue;
        // Baked before the view test, since the bounding radius is taken from the current pose.
        renderer->BakeMesh(baked);
        if (baked.triangles.empty()) continue;
        if (!SetObject(frustum, renderer->transform().localToWorldMatrix(), baked.boundingRadius(),
                       renderer->material()))
            continue;
        // Uploaded after culling to spare hidden meshes the copy. Upload leaves the skinned vertex
        // array bound for the draw call.
        Upload(skinned, baked, true);
        glDrawElements(GL_TRIANGLES, skinned.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn;
    }
}

// Expects the mesh program to be in use, since it writes uniforms; on false it has written none
// and the caller must skip the draw.
bool MeshPass::SetObject(const Frustum& frustum, const Matrix4x4& model, float radius,
                         const Material& material) {
    const Vector3 a = model.MultiplyVector(Vector3::right());
    const Vector3 b = model.MultiplyVector(Vector3::up());
    const Vector3 c = model.MultiplyVector(Vector3::forward());
    // The longest transformed axis scales the radius: scale (1, 3, 2) turns a radius of 0.5 into
    // 1.5.
    const float scale = std::max({a.Magnitude(), b.Magnitude(), c.Magnitude()});
    if (!frustum.Touches(model.GetPosition(), radius * scale)) return false;

    // The inverse transpose up to a factor: the cofactor columns b×c, c×a, a×b (the shader
    // normalises; a mirroring scale flips the sign back).
    const float sign = Vector3::Dot(a, Vector3::Cross(b, c)) < 0 ? -1.0f : 1.0f;
    // For scale (2, 1, 1) the columns are (1, 0, 0), (0, 2, 0) and (0, 0, 2), so the normal (1, 1,
    // 0) becomes (1, 2, 0) and leans away from the stretched axis, as the surface does.
    const Vector3 n0 = Vector3::Cross(b, c) * sign, n1 = Vector3::Cross(c, a) * sign,
                  n2 = Vector3::Cross(a, b) * sign;
    const float normalMatrix[9] = {n0.x, n0.y, n0.z, n1.x, n1.y, n1.z, n2.x, n2.y, n2.z};
    glUniformMatrix4fv(modelLocation, 1, GL_FALSE, model.data());
    glUniformMatrix3fv(normalLocation, 1, GL_FALSE, normalMatrix);
    const Color color = material.color(), emission = material.emission();
    glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
    glUniform3f(emissionLocation, emission.r, emission.g, emission.b);
    return true;
}

} // namespace engine
