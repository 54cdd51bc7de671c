#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <string>
#include <unordered_map>

namespace engine {

class GlyphAtlas;

// GL textures for what the renderer draws: sprite images by resource path (read once with
// stb_image; a missing or damaged image is logged once and drawn plain white), glyph atlases,
// a white pixel and a soft disc for particles.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint white() const { return whiteTexture; }
    GLuint particle() const { return particleTexture; }
    // The image "<path>.png" under the asset root.
    GLuint Sprite(const std::string& path);
    GLuint Atlas(const GlyphAtlas& atlas);
    // Frees everything but the built-in textures.
    void Clear();

private:
    std::unordered_map<std::string, GLuint> sprites;
    std::unordered_map<const GlyphAtlas*, GLuint> atlases;
    std::uint64_t fontGeneration = 0;
    GLuint whiteTexture = 0;
    GLuint particleTexture = 0;
};

} // namespace engine
