#pragma once
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include <memory>

namespace gputest {

// `source` stretched over a new width × height target and read back, as a texture scaler does, on
// the current device.
inline std::unique_ptr<engine::Texture2D> Stretch(const engine::Texture2D& source, int width, int height,
                                                  const engine::Material* material = nullptr) {
    using namespace engine;
    RenderTexture* target = RenderTexture::GetTemporary(width, height, 32);
    RenderTexture::SetActive(target);
    Graphics::LoadPixelMatrix(0, 1, 1, 0);
    Graphics::Clear(true, true, Color::clear());
    Graphics::DrawTexture({0, 0, 1, 1}, source, material);
    auto result = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32, true);
    result->ReadPixels({0, 0, width, height}, 0, 0);
    RenderTexture::ReleaseTemporary(target);
    return result;
}

} // namespace gputest
