#pragma once
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include <algorithm>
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

// The largest channel difference between two pictures of one size, in 1/255 steps.
inline int Difference(const engine::Texture2D& a, const engine::Texture2D& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            for (int d : {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a})
                worst = std::max(worst, d < 0 ? -d : d);
        }
    return worst;
}

} // namespace gputest
