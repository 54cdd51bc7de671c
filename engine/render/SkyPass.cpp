/*
 * Paints the sky gradient as a full-viewport triangle whose colour depends on the view direction
 * at each pixel. Build compiles the shader and looks up its uniforms, and must succeed before
 * Draw. The fragment shader carries each pixel back to the far plane with the inverse matrix and
 * takes the direction from the camera; a direction with y 0.25 gives a blend of 0.5.
 */
#include "engine/render/SkyPass.h"
#include "engine/render/RenderView.h"

namespace engine {
namespace {

// The corners (-1, -1), (3, -1) and (-1, 3) make one triangle that covers the whole clip square,
// so no vertex buffer is needed.
constexpr const char* vertexSource = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Blends from the bottom colour at the horizon to the top colour overhead; below the horizon the
// bottom colour stays, so it meets fogged ground of the same colour.
constexpr const char* fragmentSource = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uBottom;
uniform vec3 uTop;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCamera);
    float t = sqrt(clamp(direction.y, 0.0, 1.0));
    fragColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

} // namespace

SkyPass::~SkyPass() {
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool SkyPass::Build(std::string& error) {
    if (!program.Build("sky shader", vertexSource, fragmentSource, error)) return false;
    inverseLocation = program.Uniform("uInverseViewProjection");
    cameraLocation = program.Uniform("uCamera");
    bottomLocation = program.Uniform("uBottom");
    topLocation = program.Uniform("uTop");
    glGenVertexArrays(1, &vao);
    return true;
}

void SkyPass::Draw(const RenderView& view, Color bottom, Color top) const {
    glDisable(GL_DEPTH_TEST);
    // The sky must leave no depth behind. Writes are switched back on at the end; depth testing
    // and blending stay off for whatever draws next.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    program.Use();
    const Matrix4x4 inverse = view.viewProjection.Inverse();
    glUniformMatrix4fv(inverseLocation, 1, GL_FALSE, inverse.data());
    glUniform3f(cameraLocation, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(bottomLocation, bottom.r, bottom.g, bottom.b);
    glUniform3f(topLocation, top.r, top.g, top.b);
    // The core profile refuses to draw without a vertex array, even one with no attributes.
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

} // namespace engine
