/*
 * Creates GL textures on first request and hands out the same name afterwards, with sprites keyed
 * by path and glyph atlases by address. Upload does the GL work for all of them, the two built-in
 * textures included. Names returned by Sprite and Atlas stay valid until Clear, or for atlases
 * until the font generation changes, so callers should ask again rather than keep them. A GL
 * context must be current throughout, also in the destructor.
 */
#include "engine/render/GlTextureCache.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/GlyphAtlas.h"
#include <algorithm>
#include <cmath>
#include <stb_image.h>
#include <vector>

namespace engine {
namespace {

// Leaves the new texture bound to GL_TEXTURE_2D on the active unit.
GLuint Upload(int width, int height, GLenum format, const void* pixels, bool smooth) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed; with the default alignment of 4, a one-byte-per-pixel atlas whose
    // width is no multiple of 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == GL_RED) {
        // Coverage becomes alpha on white, so one shader tints glyphs and images alike.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // Needed whenever the mipmap filter is set above, since a texture without its mip levels would
    // be incomplete.
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

} // namespace

GlTextureCache::GlTextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTexture = Upload(1, 1, GL_RGBA, white, false);
    constexpr int size = 64;
    std::vector<unsigned char> disc(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque out to 0.6 of the radius, then fading to 0 at the rim: d = 0.8 gives 0.2 *
            // 2.5 = 0.5. The clamp keeps the corners, where d exceeds 1, at 0.
            const float alpha = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f);
            unsigned char* p = &disc[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(alpha * 255);
        }
    particleTexture = Upload(size, size, GL_RGBA, disc.data(), true);
}

GlTextureCache::~GlTextureCache() {
    Clear();
    glDeleteTextures(1, &whiteTexture);
    glDeleteTextures(1, &particleTexture);
}

void GlTextureCache::Clear() {
    // Sprites that failed to load share the white texture, which must outlive this call.
    for (auto& [path, texture] : sprites)
        if (texture != whiteTexture) glDeleteTextures(1, &texture);
    for (auto& [atlas, texture] : atlases)
        glDeleteTextures(1, &texture);
    sprites.clear();
    atlases.clear();
}

GLuint GlTextureCache::Sprite(const std::string& path) {
    if (auto found = sprites.find(path); found != sprites.end()) return found->second;
    std::string file;
    std::string error;
    GLuint texture = whiteTexture;
    if (Resources::FindFile(path, {".png"}, file, error)) {
        int width = 0, height = 0, channels = 0;
        stbi_set_flip_vertically_on_load(1); // texture row 0 is the image's bottom row
        unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
        // The flip flag is global to stb_image, so it is put back for other users of the library.
        stbi_set_flip_vertically_on_load(0);
        if (pixels) {
            texture = Upload(width, height, GL_RGBA, pixels, true);
            stbi_image_free(pixels);
        } else {
            const char* reason = stbi_failure_reason();
            error = file + ": not a readable image (" + (reason ? reason : "unknown format") + ")";
        }
    }
    if (texture == whiteTexture) Log::Error("sprite " + path + ": " + error + "; drawn plain");
    // Failures are stored as well, so a bad path is neither searched for nor logged again until
    // Clear.
    sprites.emplace(path, texture);
    return texture;
}

GLuint GlTextureCache::Atlas(const GlyphAtlas& atlas) {
    // Atlases die with their fonts; a new font generation means the pointers may be reused.
    if (fontGeneration != Font::generation()) {
        for (auto& [key, texture] : atlases)
            glDeleteTextures(1, &texture);
        atlases.clear();
        fontGeneration = Font::generation();
    }
    // The coverage is uploaded once per atlas; a cached atlas is not compared with its texture
    // again.
    if (auto found = atlases.find(&atlas); found != atlases.end()) return found->second;
    GLuint texture = Upload(atlas.width, atlas.height, GL_RED, atlas.coverage.data(), true);
    atlases.emplace(&atlas, texture);
    return texture;
}

} // namespace engine
