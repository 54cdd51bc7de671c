#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// How a texture is stored on the GPU. Both are 8 bits per channel; the pixels held here are always
// in RGBA order, the format only names the GPU layout.
enum class TextureFormat { RGBA32 = 0, ARGB32 = 1 };

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// A rectangle of whole pixels, from the bottom-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A 2D picture kept on the CPU (row 0 is the bottom row) and uploaded to the GPU by Apply. Reads
// from a render target (ReadPixels) land here; drawing samples it with its filter mode, clamped at
// the edges.
class Texture2D : public Object {
public:
    // A `width` × `height` texture (each at least 1) of transparent black pixels; `mipChain` gives it
    // the full chain of mipmap levels.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    ~Texture2D() override;

    // The PNG (or other stb_image format) at `file`; nullptr with `error` set when it cannot be read.
    static std::unique_ptr<Texture2D> Load(const std::string& file, std::string& error);

    int width() const { return w; }
    int height() const { return h; }
    TextureFormat format() const { return textureFormat; }
    // 1 without a mipmap chain, else floor(log2(max(width, height))) + 1.
    int mipmapCount() const { return mipLevels; }
    FilterMode filterMode() const { return filter; }
    void SetFilterMode(FilterMode mode) { filter = mode; }

    // Pixel (x, y), x and y clamped to the texture.
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    Color32 GetPixel32(int x, int y) const;
    // Ignored outside the texture.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    // Row by row from the bottom-left.
    std::span<const Color32> GetPixels32() const { return pixels; }
    // `source` must hold width × height pixels; false (texture unchanged) otherwise.
    bool SetPixels32(std::span<const Color32> source);

    // New size, keeping the format and mipmap flag; the pixels become transparent black.
    void Resize(int width, int height);
    // Copies `source` (a rectangle of the active render target, see RenderTexture::active) into
    // this texture with its bottom-left corner at (destX, destY); what falls outside either is
    // skipped. Takes effect on the GPU at the next Apply.
    void ReadPixels(PixelRect source, int destX, int destY, bool recalculateMipmaps = true);
    // Marks the pixels as changed, so the GPU copy is refreshed before its next use.
    void Apply(bool updateMipmaps = true);
    // Grows with every Apply (GPU caches compare it).
    std::uint64_t version() const { return pixelVersion; }

    // The colour at texture coordinates `uv` ((0, 0) bottom-left, (1, 1) top-right) with the
    // filter mode: Point takes the nearest pixel, Bilinear and Trilinear blend the four nearest.
    Color Sample(Vector2 uv) const;

private:
    static int MipLevels(int width, int height, bool mipChain);

    std::vector<Color32> pixels;
    int w;
    int h;
    TextureFormat textureFormat;
    bool hasMips;
    int mipLevels;
    FilterMode filter = FilterMode::Bilinear;
    std::uint64_t pixelVersion = 1;
};

} // namespace engine
