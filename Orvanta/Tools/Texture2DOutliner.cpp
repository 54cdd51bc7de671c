/*
 * Makes an outlined copy of a texture in two trips through one render target. The source is first
 * scaled into the target and read back into a larger picture, which gives the outline room at the
 * edges; that picture is then drawn over the same target through the outline shader and read back
 * as the result. Each early return relies on the scope object to give the target up.
 */
#include "Orvanta/Tools/Texture2DOutliner.h"
#include "Orvanta/TextureScaler.h"
#include "Orvanta/Tools/GpuTargetScope.h"
#include "Orvanta/Tools/SimpleOutlineShader.h"
#include "engine/core/Log.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/Shader.h"
#include "engine/graphics/Material.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace Orvanta::Tools {

std::unique_ptr<engine::Texture2D> Texture2DOutliner::Outline(engine::Texture2D& source, int width,
                                                              int height, float outlineSize,
                                                              engine::FilterMode mode) {
    if (!TextureScaler::IsDrawableSize("Texture2DOutliner.Outline", width, height)) return nullptr;
    // Past these bounds the conversions to int below, and the padded size, are undefined.
    const double padding = std::floor(2.0 * static_cast<double>(outlineSize));
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // Subtracting the larger side from INT_MAX keeps width + pad and height + pad from
    // overflowing.
    if (!(padding >= INT_MIN && padding <= static_cast<double>(INT_MAX) - std::max(width, height))) {
        engine::Log::Error("Texture2DOutliner.Outline: cannot outline by " + std::to_string(outlineSize) +
                           " pixels (the padded picture would be no size an int can hold)");
        return nullptr;
    }
    const int pad = static_cast<int>(std::floor(2 * outlineSize));
    // Floored separately from pad, so a fractional size splits unevenly: 2.5 gives pad 5 and off
    // 2, leaving 2 pixels before the picture and 3 after it. A 100 × 50 request is then padded to
    // 105 × 55.
    const int off = static_cast<int>(std::floor(outlineSize));

    GpuTargetScope scope;
    engine::RenderTexture* target = scope.Keep(TextureScaler::_gpu_scale(source, width, height, mode));
    auto padded = std::make_unique<engine::Texture2D>(std::max(width + pad, 1), std::max(height + pad, 1),
                                                      engine::TextureFormat::ARGB32, false);
    padded->ReadPixels({0, 0, width, height}, off, off, false);
    padded->SetFilterMode(mode);
    padded->Apply(false);

    const engine::Shader* shader = engine::Shader::Find(SimpleOutlineShader::name);
    if (!shader) {
        engine::Log::Error(std::string("Texture2DOutliner.Outline: the shader \"") +
                           SimpleOutlineShader::name +
                           "\" is missing; the picture comes back padded, without an outline");
        // Here the caller gets a texture of the padded size, not width × height.
        return padded;
    }
    // The target can be reused because its pixels were already copied into the padded picture; it
    // must be active and cleared before the second draw.
    engine::RenderTexture::SetActive(target);
    TextureScaler::ClearUnitTarget();
    engine::Material material(shader);
    material.SetColor("_OutlineColor", engine::Color(1, 1, 1, 1));
    material.SetFloat("_OutlineSize", outlineSize);
    engine::Graphics::DrawTexture({0, 0, 1, 1}, *padded, &material);

    auto result = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false);
    result->ReadPixels({0, 0, width, height}, 0, 0, false);
    result->SetFilterMode(mode);
    result->Apply(false);
    return result;
}

} // namespace Orvanta::Tools
