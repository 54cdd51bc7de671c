/*
 * Draws textured quads, clears targets and reads pixels back through OpenGL, creating
 * framebuffers, textures and programs on first need and keeping them in maps keyed by the address
 * of the engine object they mirror. Clear, DrawTexture and ReadPixels go through BindTarget, which
 * makes the selected target's framebuffer current and fits the viewport to it. DrawTexture also
 * gets its program from ProgramOf and its GL texture from TextureOf, then refills one shared
 * vertex buffer. Because the maps go by address, ForgetTexture or ForgetRenderTexture has to run
 * before such an address is used again.
 */
#include "engine/gpu/gl/GlGpuDevice.h"
#include "engine/core/Log.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Shader.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Screen.h"
#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Positions arrive already in clip space, computed by DrawTexture, so this stage only passes them
// on. Locations 0 and 1 must match the attributes set up in the constructor.
constexpr const char* vertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 vUv;
void main() {
    vUv = uv;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char* fragmentPrefix = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
in vec2 vUv;
out vec4 fragColor;
)";

// A shader's GLSL sits between the prefix and this text, so it must define Fragment, taking the
// vec2 coordinate and returning a vec4.
constexpr const char* fragmentSuffix = "\nvoid main() { fragColor = Fragment(vUv); }\n";

GLint FilterOf(const Texture2D& texture) {
    switch (texture.filterMode()) {
    case FilterMode::Point:
        return GL_NEAREST;
    case FilterMode::Bilinear:
        return GL_LINEAR;
    case FilterMode::Trilinear:
        // A mipmap filter on a texture with a single level would leave it incomplete for sampling,
        // so such a texture gets plain linear filtering.
        return texture.mipmapCount() > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }
    return GL_LINEAR;
}

} // namespace

GlGpuDevice::GlGpuDevice() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Room for four vertices of four floats (x, y, u, v). No data yet: DrawTexture overwrites the
    // whole buffer for each quad.
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the buffer has to be bound
    // before this call. The stride is 16 bytes; the position starts at byte 0 and the uv at byte
    // 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

// Needs the GL context still current, also for the programs, which their own destructors delete
// after this body has run.
GlGpuDevice::~GlGpuDevice() {
    for (auto& [key, t] : targets) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& [key, uploaded] : textures)
        glDeleteTextures(1, &uploaded.texture);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vao);
}

// Only remembers the choice; no GL call is made until the next clear, draw or read binds it. Null
// selects the window. The pointer is not owned.
void GlGpuDevice::SetRenderTarget(RenderTexture* newTarget) {
    target = newTarget;
}

int GlGpuDevice::targetWidth() const {
    return target ? target->width() : Screen::width();
}

int GlGpuDevice::targetHeight() const {
    return target ? target->height() : Screen::height();
}

void GlGpuDevice::BindTarget() {
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // A first lookup inserts an entry of zeros, and a framebuffer name of 0 marks it as not
        // created yet. Storage is allocated once, at the size the target has at this first bind,
        // and lives until ForgetRenderTexture or the destructor.
        Target& t = targets[target];
        if (!t.framebuffer) {
            glGenFramebuffers(1, &t.framebuffer);
            glGenTextures(1, &t.color);
            glBindTexture(GL_TEXTURE_2D, t.color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->width(), target->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            // The default minifying filter expects mip levels, and this texture has only level 0.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
            if (target->depth() > 0) {
                glGenRenderbuffers(1, &t.depth);
                glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->width(),
                                      target->height());
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    }
    // Targets differ in size, so the viewport is set again on each bind.
    glViewport(0, 0, targetWidth(), targetHeight());
    // A scissor rectangle left on would cut off clears as well as draws.
    glDisable(GL_SCISSOR_TEST);
}

void GlGpuDevice::Clear(bool clearDepth, bool clearColor, Color background) {
    BindTarget();
    GLbitfield mask = 0;
    if (clearColor) {
        // glClear obeys the write masks, so a channel masked off earlier would keep its old
        // contents. The depth mask below is opened for the same reason.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(background.r, background.g, background.b, background.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
}

// Returns the GL name for the texture and leaves it bound on the active texture unit, uploading
// the pixels first if the copy is out of date.
GLuint GlGpuDevice::TextureOf(const Texture2D& texture) {
    Uploaded& u = textures[&texture];
    if (!u.texture) glGenTextures(1, &u.texture);
    glBindTexture(GL_TEXTURE_2D, u.texture);
    // A new entry has size 0 by 0, so a texture with any pixels is uploaded the first time even if
    // its version is still 0.
    if (u.version != texture.version() || u.width != texture.width() || u.height != texture.height()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.GetPixels32().data());
        if (texture.mipmapCount() > 1) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        u.version = texture.version();
        u.width = texture.width();
        u.height = texture.height();
    }
    // Set on each call rather than with the upload, so a changed filter mode takes effect without
    // sending the pixels again.
    const GLint filter = FilterOf(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    // Magnification accepts only GL_NEAREST and GL_LINEAR, so the mipmap filter is reduced to
    // GL_LINEAR here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
    return u.texture;
}

// Returns the program to draw the shader with, rebuilding it when the shader's version has moved
// on. The result can be empty only if the default shader itself failed, so callers must test it.
const GlProgram& GlGpuDevice::ProgramOf(const Shader& shader) {
    auto& slot = programs[&shader];
    if (!slot) slot = std::make_unique<Compiled>();
    // A new slot has version 0, which could equal the shader's version and skip the build. A
    // failed slot is left alone, so it is neither rebuilt nor logged again until the version
    // changes.
    if (!slot->program && !slot->failed) slot->version = shader.version() + 1; // force a first build
    if (slot->version != shader.version()) {
        slot->version = shader.version();
        std::string error;
        const std::string fragment = fragmentPrefix + shader.glslFragment() + fragmentSuffix;
        slot->failed = !slot->program.Build("shader " + shader.name(), vertexSource, fragment, error);
        if (slot->failed) Log::Error(error + " (drawn with " + Shader::Default().name() + " instead)");
    }
    // The test against the default shader ends the recursion: a failed default returns its own
    // empty program.
    if (slot->failed && &shader != &Shader::Default()) return ProgramOf(Shader::Default());
    return slot->program;
}

void GlGpuDevice::DrawTexture(const TextureQuad& quad, const Texture2D& texture, const Material* material) {
    // A withdrawn shader has no forms left; like the CPU device, draw with the default.
    const bool named = material && material->shader() && !material->shader()->glslFragment().empty();
    const Shader& shader = named ? *material->shader() : Shader::Default();
    const GlProgram& program = ProgramOf(shader);
    if (!program) return;
    // Has to come before the source texture is bound, because creating a target binds its new
    // colour texture to the active unit.
    BindTarget();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is blended by source alpha, while alpha itself uses a factor of one so that coverage
    // adds up in the target: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // glUniform calls act on the program in use, so this precedes them all.
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(texture));
    glUniform1i(program.Uniform("_MainTex"), 0);
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    // For a 256 by 128 texture this is (1/256, 1/128, 256, 128).
    glUniform4f(program.Uniform("_MainTex_TexelSize"), 1 / w, 1 / h, w, h);
    const Color color = material ? material->color() : Color::white();
    glUniform4f(program.Uniform("_Color"), color.r, color.g, color.b, color.a);
    // These follow the built-in uniforms, so a property named _Color replaces the material colour
    // set above.
    if (material)
        for (const Material::Property& property : material->properties()) {
            const GLint location = program.Uniform(property.name.c_str());
            // The program has no active uniform of this name, which is normal when a shader
            // ignores a property.
            if (location < 0) continue;
            if (property.isColor)
                glUniform4f(location, property.value.x, property.value.y, property.value.z, property.value.w);
            else
                glUniform1f(location, property.value.x);
        }

    const float tw = static_cast<float>(targetWidth()), th = static_cast<float>(targetHeight());
    // Maps target pixels to clip space: with a width of 800, x = 200 becomes 200 / 800 * 2 - 1 =
    // -0.5. In ny, y = 0 becomes -1, the bottom edge in GL, so quad y grows upward.
    auto nx = [tw](float x) { return x / tw * 2 - 1; };
    auto ny = [th](float y) { return y / th * 2 - 1; };
    // Triangle strip order: (x0, y0), (x1, y0), (x0, y1), (x1, y1). Another order would fold the
    // quad over itself.
    const float vertices[16] = {nx(quad.x0), ny(quad.y0), quad.u0,     quad.v0,     nx(quad.x1), ny(quad.y0),
                                quad.u1,     quad.v0,     nx(quad.x0), ny(quad.y1), quad.u0,     quad.v1,
                                nx(quad.x1), ny(quad.y1), quad.u1,     quad.v1};
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void GlGpuDevice::ReadPixels(PixelRect source, Texture2D& destination, int destX, int destY) {
    // Clip the source to the target and the destination to the texture, keeping them aligned.
    int x0 = std::max({source.x, 0, source.x - destX});
    int y0 = std::max({source.y, 0, source.y - destY});
    const int x1 = std::min({source.x + source.width, targetWidth(), source.x - destX + destination.width()});
    const int y1 =
        std::min({source.y + source.height, targetHeight(), source.y - destY + destination.height()});
    // Nothing overlaps, and going on would give a zero or negative size to the buffer below.
    if (x1 <= x0 || y1 <= y0) return;
    BindTarget();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target ? targets[target].framebuffer : 0);
    // GL_BACK names a buffer of the window's framebuffer; a framebuffer object reads from its
    // colour attachment instead.
    if (!target) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const int w = x1 - x0, h = y1 - y0;
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // GL writes four bytes per pixel with the bottom row first, which is why the buffer is indexed
    // as y * w + x with no flip.
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            destination.SetPixel32(destX + (x0 - source.x) + x, destY + (y0 - source.y) + y,
                                   pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                          static_cast<std::size_t>(x)]);
}

void GlGpuDevice::ForgetTexture(const Texture2D& texture) {
    if (auto found = textures.find(&texture); found != textures.end()) {
        glDeleteTextures(1, &found->second.texture);
        textures.erase(found);
    }
}

void GlGpuDevice::ForgetRenderTexture(const RenderTexture& forgotten) {
    if (auto found = targets.find(&forgotten); found != targets.end()) {
        glDeleteFramebuffers(1, &found->second.framebuffer);
        glDeleteTextures(1, &found->second.color);
        if (found->second.depth) glDeleteRenderbuffers(1, &found->second.depth);
        targets.erase(found);
    }
    // Falls back to the window, so the next BindTarget does not follow a pointer to a target that
    // is going away.
    if (target == &forgotten) target = nullptr;
}

} // namespace engine
