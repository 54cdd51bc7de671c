#include "engine/render/MeshPass.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/RenderView.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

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

// The six planes of the view volume (Gribb and Hartmann), for sphere tests: a·x + b·y + c·z + d ≥ −r·|n|.
struct Frustum {
    Vector4 planes[6];

    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vector4& p : planes) {
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0) p = p / length;
        }
    }

    bool Touches(Vector3 centre, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
        return true;
    }
};

} // namespace

MeshPass::~MeshPass() {
    for (GpuMesh& mesh : meshes) {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteVertexArrays(1, &mesh.vao);
    }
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

    for (std::size_t kind = 0; kind < meshes.size(); ++kind) {
        const Mesh& mesh = Mesh::Primitive(static_cast<PrimitiveMesh>(kind));
        std::vector<float> interleaved;
        interleaved.reserve(mesh.vertices.size() * 6);
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector3 p = mesh.vertices[i], n = mesh.normals[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        GpuMesh& gpu = meshes[kind];
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                     mesh.triangles.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    }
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

    const Frustum frustum(view.viewProjection);
    int boundKind = -1;
    for (const MeshRenderer* renderer : MeshRenderer::enabledRenderers()) {
        const int layer = renderer->sceneObject().layer();
        if (layer >= 0 && layer < 32 && !(view.cullingMask & (1 << layer))) continue;
        const Matrix4x4 model = renderer->transform().localToWorldMatrix();
        const Vector3 a = model.MultiplyVector(Vector3::right());
        const Vector3 b = model.MultiplyVector(Vector3::up());
        const Vector3 c = model.MultiplyVector(Vector3::forward());
        const float scale = std::max({a.Magnitude(), b.Magnitude(), c.Magnitude()});
        if (!frustum.Touches(model.GetPosition(), renderer->sharedMesh().boundingRadius() * scale)) continue;

        // The inverse transpose up to a factor: the cofactor columns b×c, c×a, a×b (the shader
        // normalises; a mirroring scale flips the sign back).
        const float sign = Vector3::Dot(a, Vector3::Cross(b, c)) < 0 ? -1.0f : 1.0f;
        const Vector3 n0 = Vector3::Cross(b, c) * sign, n1 = Vector3::Cross(c, a) * sign,
                      n2 = Vector3::Cross(a, b) * sign;
        const float normalMatrix[9] = {n0.x, n0.y, n0.z, n1.x, n1.y, n1.z, n2.x, n2.y, n2.z};
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, model.data());
        glUniformMatrix3fv(normalLocation, 1, GL_FALSE, normalMatrix);
        const Material& material = renderer->material();
        const Color color = material.color(), emission = material.emission();
        glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
        glUniform3f(emissionLocation, emission.r, emission.g, emission.b);

        const int kind = static_cast<int>(renderer->mesh());
        const GpuMesh& gpu = meshes[static_cast<std::size_t>(kind >= 0 && kind < 6 ? kind : 0)];
        if (kind != boundKind) {
            glBindVertexArray(gpu.vao);
            boundKind = kind;
        }
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn;
    }
    glDisable(GL_CULL_FACE);
}

} // namespace engine
