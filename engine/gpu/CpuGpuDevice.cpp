/*
 * Renders in software into one colour buffer per target plus one for the screen. Clear,
 * DrawTexture and ReadPixels reach their pixels through Active, which picks the buffer from
 * `target` and sizes it on demand, so SetRenderTarget only has to store a pointer. Buffers are
 * row-major with the bottom row first.
 */
#include "engine/gpu/CpuGpuDevice.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Shader.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Screen.h"
#include <algorithm>
#include <cmath>

namespace engine {

// The map lookup inserts an empty 0 × 0 Surface for a target seen for the first time, and the size
// mismatch then allocates it. A later change of size, such as a resized screen, discards the old
// picture and starts from clear pixels.
CpuGpuDevice::Surface& CpuGpuDevice::Active() {
    Surface& surface = target ? surfaces[target] : screen;
    const int wantWidth = target ? target->width() : Screen::width();
    const int wantHeight = target ? target->height() : Screen::height();
    if (surface.width != wantWidth || surface.height != wantHeight) {
        surface.width = wantWidth;
        surface.height = wantHeight;
        surface.pixels.assign(static_cast<std::size_t>(wantWidth) * static_cast<std::size_t>(wantHeight),
                              Color::clear());
    }
    return surface;
}

void CpuGpuDevice::SetRenderTarget(RenderTexture* newTarget) {
    target = newTarget;
}

int CpuGpuDevice::targetWidth() const {
    return target ? target->width() : Screen::width();
}

int CpuGpuDevice::targetHeight() const {
    return target ? target->height() : Screen::height();
}

void CpuGpuDevice::Clear(bool clearDepth, bool clearColor, Color background) {
    (void)clearDepth; // quads are drawn in order, without depth
    if (clearColor) std::fill(Active().pixels.begin(), Active().pixels.end(), background);
}

void CpuGpuDevice::DrawTexture(const TextureQuad& quad, const Texture2D& texture, const Material* material) {
    Surface& surface = Active();
    // Two fallbacks are needed: one for a missing material or shader, and one for a withdrawn
    // shader, whose object remains but whose CPU form is null.
    const Shader* shader = material && material->shader() ? material->shader() : &Shader::Default();
    const CpuFragment fragment =
        shader->cpuFragment() ? shader->cpuFragment() : Shader::Default().cpuFragment();
    // The sorted edges serve only for coverage. The interpolation below keeps the quad's own
    // corner order, which is what carries the mirroring into tx and ty.
    const float left = std::min(quad.x0, quad.x1);
    const float right = std::max(quad.x0, quad.x1);
    const float bottom = std::min(quad.y0, quad.y1);
    const float top = std::max(quad.y0, quad.y1);
    // An empty quad also has to stop here because its width or height divides below.
    if (right <= left || top <= bottom) return;
    // Pixels whose centres lie in [left, right) × [bottom, top).
    const int xBegin = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    // Pixel x has its centre at x + 0.5, hence the shift before rounding up. Edges 0.5 and 2.5
    // give the range 0 to 2, so pixels 0 and 1 are drawn; pixel 2, centred on the right edge, is
    // left to a neighbouring quad, and adjoining quads neither overlap nor leave a gap.
    const int xEnd = std::min(surface.width, static_cast<int>(std::ceil(right - 0.5f)));
    const int yBegin = std::max(0, static_cast<int>(std::ceil(bottom - 0.5f)));
    const int yEnd = std::min(surface.height, static_cast<int>(std::ceil(top - 0.5f)));
    FragmentInput in{{}, &texture, material};
    for (int y = yBegin; y < yEnd; ++y) {
        const float ty = (static_cast<float>(y) + 0.5f - quad.y0) / (quad.y1 - quad.y0);
        for (int x = xBegin; x < xEnd; ++x) {
            const float tx = (static_cast<float>(x) + 0.5f - quad.x0) / (quad.x1 - quad.x0);
            in.uv = {quad.u0 + (quad.u1 - quad.u0) * tx, quad.v0 + (quad.v1 - quad.v0) * ty};
            const Color src = fragment(in);
            Color& dst =
                surface.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width) +
                               static_cast<std::size_t>(x)];
            // White at alpha 0.5 over opaque black gives 0.5 grey, with alpha 0.5 + 1 × 0.5 = 1.
            const float keep = 1 - src.a;
            dst = {src.r * src.a + dst.r * keep, src.g * src.a + dst.g * keep, src.b * src.a + dst.b * keep,
                   src.a + dst.a * keep};
        }
    }
}

void CpuGpuDevice::ReadPixels(PixelRect source, Texture2D& destination, int destX, int destY) {
    Surface& surface = Active();
    for (int row = 0; row < source.height; ++row) {
        const int sy = source.y + row;
        const int dy = destY + row;
        // Only the source side is clipped here; SetPixel ignores positions outside the
        // destination.
        if (sy < 0 || sy >= surface.height) continue;
        for (int column = 0; column < source.width; ++column) {
            const int sx = source.x + column;
            if (sx < 0 || sx >= surface.width) continue;
            destination.SetPixel(
                destX + column, dy,
                surface.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(surface.width) +
                               static_cast<std::size_t>(sx)]);
        }
    }
}

void CpuGpuDevice::ForgetRenderTexture(const RenderTexture& forgotten) {
    // Surfaces are keyed by address, so a leftover entry could pass its pixels to a later target
    // of the same size created at that address.
    surfaces.erase(&forgotten);
    if (target == &forgotten) target = nullptr;
}

} // namespace engine
