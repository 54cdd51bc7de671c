/*
 * Wraps the shader that multiplies a texture by the vertex colour and can blend the result into
 * fog. Build must succeed before Use, which binds the program and sets its uniforms for the
 * triangles that follow. The vertex layout has to match the attributes VertexBatch sets up.
 */
#include "engine/render/SpriteProgram.h"
#include "engine/render/RenderView.h"

namespace engine {
namespace {

constexpr const char* vertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vPosition;
void main() {
    vUv = uv;
    vColor = color;
    vPosition = position;
    gl_Position = uMatrix * vec4(position, 1.0);
}
)";

// The factor f is the share of the sprite's own colour: with fog from 10 to 50, a point 20 away
// keeps (50 - 20) / 40 = 0.75. Alpha is untouched. Distance is measured from the raw position, so
// fogged vertices must be in world space.
constexpr const char* fragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;
uniform sampler2D uTexture;
uniform vec3 uFog; // start, end, on
uniform vec3 uFogColor;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - distance(vPosition, uCamera)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    fragColor = c;
}
)";

} // namespace

bool SpriteProgram::Build(std::string& error) {
    if (!program.Build("sprite shader", vertexSource, fragmentSource, error)) return false;
    matrixLocation = program.Uniform("uMatrix");
    textureLocation = program.Uniform("uTexture");
    fogLocation = program.Uniform("uFog");
    fogColorLocation = program.Uniform("uFogColor");
    cameraLocation = program.Uniform("uCamera");
    return true;
}

void SpriteProgram::Use(const Matrix4x4& matrix, const RenderView* fogView) const {
    program.Use();
    glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, matrix.data());
    // Texture unit 0 is the one VertexBatch::Flush binds to.
    glUniform1i(textureLocation, 0);
    const bool fog = fogView && fogView->fog;
    glUniform3f(fogLocation, fog ? fogView->fogStart : 0, fog ? fogView->fogEnd : 1, fog ? 1.0f : 0.0f);
    // With fog off the shader does not read these two uniforms, so old values may stay.
    if (fog) {
        glUniform3f(fogColorLocation, fogView->fogColor.r, fogView->fogColor.g, fogView->fogColor.b);
        glUniform3f(cameraLocation, fogView->cameraPosition.x, fogView->cameraPosition.y,
                    fogView->cameraPosition.z);
    }
}

} // namespace engine
