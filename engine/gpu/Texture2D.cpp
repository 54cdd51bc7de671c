/*
 * Holds a picture as one row-major array and samples it on the CPU. SetPixel, SetPixels32, Resize
 * and ReadPixels change only that array; the version moves in Apply alone, so a run of edits has
 * to end with Apply for GPU caches to notice. Width and height are kept at 1 or more, which gives
 * the clamped reads a valid pixel.
 */
#include "engine/gpu/Texture2D.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stb_image.h>

namespace engine {

// Members initialise in declaration order, so mipLevels can use w and h, which are declared before
// it.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : w(std::max(width, 1)), h(std::max(height, 1)), textureFormat(format), hasMips(mipChain),
      mipLevels(MipLevels(w, h, mipChain)) {
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32(0, 0, 0, 0));
}

Texture2D::~Texture2D() {
    GpuDevice::ForgetEverywhere(*this);
}

std::unique_ptr<Texture2D> Texture2D::Load(const std::string& file, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // This flag is global to stb_image, so it is switched back off right after the load to leave
    // other users of the library unaffected.
    stbi_set_flip_vertically_on_load(1); // our row 0 is the bottom row
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = file + ": not a readable image (" + (reason ? reason : "unknown format") + ")";
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(width, height);
    // The 4 passed to stbi_load forces four channels whatever the file holds, so the decoded data
    // has the byte count and RGBA order that this raw copy into Color32 relies on.
    std::memcpy(texture->pixels.data(), data, texture->pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return texture;
}

int Texture2D::MipLevels(int width, int height, bool mipChain) {
    if (!mipChain) return 1;
    // For 256 × 64, bit_width(256) = 9: the levels 256, 128 and so on down to 1.
    return std::bit_width(static_cast<unsigned>(std::max(width, height)));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel32(x, y, Color32(color));
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Writes outside are dropped, while reads clamp: clamping here would smear the overflow of a
    // ReadPixels copy along the border.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = color;
}

bool Texture2D::SetPixels32(std::span<const Color32> source) {
    if (source.size() != pixels.size()) return false;
    std::copy(source.begin(), source.end(), pixels.begin());
    return true;
}

void Texture2D::Resize(int width, int height) {
    w = std::max(width, 1);
    h = std::max(height, 1);
    mipLevels = MipLevels(w, h, hasMips);
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32(0, 0, 0, 0));
}

void Texture2D::ReadPixels(PixelRect source, int destX, int destY, bool recalculateMipmaps) {
    (void)recalculateMipmaps; // mipmaps are rebuilt from the pixels at upload
    GpuDevice::Current().ReadPixels(source, *this, destX, destY);
}

void Texture2D::Apply(bool updateMipmaps) {
    (void)updateMipmaps;
    ++pixelVersion;
}

Color Texture2D::Sample(Vector2 uv) const {
    // Pixel centres lie at half units, so the shift makes whole numbers mean centres. With width
    // 4, uv.x = 0.5 gives 1.5, an even blend of pixels 1 and 2.
    const float fx = uv.x * static_cast<float>(w) - 0.5f;
    const float fy = uv.y * static_cast<float>(h) - 0.5f;
    if (filter == FilterMode::Point)
        return GetPixel(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
    // floor, not a cast, because the value can be negative: uv.x = 0 gives −0.5, so x0 = −1 and tx
    // = 0.5, and both neighbours clamp to pixel 0. A cast would round to 0 and leave a negative
    // weight.
    const float x0 = std::floor(fx);
    const float y0 = std::floor(fy);
    const float tx = fx - x0;
    const float ty = fy - y0;
    const int ix = static_cast<int>(x0);
    const int iy = static_cast<int>(y0);
    const Color bottom = Color::LerpUnclamped(GetPixel(ix, iy), GetPixel(ix + 1, iy), tx);
    const Color top = Color::LerpUnclamped(GetPixel(ix, iy + 1), GetPixel(ix + 1, iy + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

} // namespace engine
