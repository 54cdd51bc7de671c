/*
 * Both public operations check the size, open a scope that remembers the active render target, let
 * _gpu_scale draw the picture into a temporary target and read the pixels back. The read relies on
 * that temporary still being active, so it has to happen before the scope's destructor releases it
 * and restores the former target.
 */
#include "Orvanta/TextureScaler.h"
#include "Orvanta/Tools/GpuTargetScope.h"
#include "engine/core/Log.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include <string>

std::unique_ptr<engine::Texture2D> TextureScaler::scaled(engine::Texture2D& src, int width, int height,
                                                         engine::FilterMode mode) {
    if (!IsDrawableSize("TextureScaler.scaled", width, height)) return nullptr;
    // Must exist before _gpu_scale switches targets, since its constructor records the target to
    // restore.
    Orvanta::Tools::GpuTargetScope scope;
    scope.Keep(_gpu_scale(src, width, height, mode));
    auto result = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, true);
    result->ReadPixels({0, 0, width, height}, 0, 0, true);
    result->SetFilterMode(mode);
    result->Apply(true);
    return result;
}

void TextureScaler::scale(engine::Texture2D& tex, int width, int height, engine::FilterMode mode) {
    if (!IsDrawableSize("TextureScaler.scale", width, height)) return;
    Orvanta::Tools::GpuTargetScope scope;
    scope.Keep(_gpu_scale(tex, width, height, mode));
    // Resized only after the draw, which still needs the former pixels as its source.
    tex.Resize(width, height);
    tex.ReadPixels({0, 0, width, height}, 0, 0, true);
    tex.Apply(true);
}

engine::RenderTexture* TextureScaler::_gpu_scale(engine::Texture2D& src, int width, int height,
                                                 engine::FilterMode fmode) {
    src.SetFilterMode(fmode);
    src.Apply(true);
    engine::RenderTexture* target = engine::RenderTexture::GetTemporary(width, height, 32);
    engine::RenderTexture::SetActive(target);
    // The unit projection loaded here makes the rectangle {0, 0, 1, 1} below cover the whole
    // target, whatever its size in pixels.
    ClearUnitTarget();
    engine::Graphics::DrawTexture({0, 0, 1, 1}, src);
    return target;
}

void TextureScaler::ClearUnitTarget() {
    engine::Graphics::LoadPixelMatrix(0, 1, 1, 0);
    engine::Graphics::Clear(true, true, engine::Color::clear());
}

bool TextureScaler::IsDrawableSize(const char* operation, int width, int height) {
    if (width >= 1 && height >= 1) return true;
    engine::Log::Error(std::string(operation) + ": cannot make a " + std::to_string(width) + " x " +
                       std::to_string(height) + " picture (width and height must be at least 1)");
    return false;
}
