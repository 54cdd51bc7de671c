#pragma once
#include "Orvanta/Tools/SimpleOutlineShader.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include <memory>

namespace outline_test {

// A size × size transparent picture with an opaque red square covering [from, to) on both axes.
inline std::unique_ptr<engine::Texture2D> Square(int size, int from, int to) {
    auto picture = std::make_unique<engine::Texture2D>(size, size);
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x)
            picture->SetPixel32(x, y, engine::Color32(255, 0, 0, 255));
    picture->Apply();
    return picture;
}

// A 2 × 2 checker: black and white on the bottom row, white and black on the top row.
inline std::unique_ptr<engine::Texture2D> Checker() {
    auto picture = std::make_unique<engine::Texture2D>(2, 2);
    picture->SetPixel32(0, 0, engine::Color32(0, 0, 0, 255));
    picture->SetPixel32(1, 0, engine::Color32(255, 255, 255, 255));
    picture->SetPixel32(0, 1, engine::Color32(255, 255, 255, 255));
    picture->SetPixel32(1, 1, engine::Color32(0, 0, 0, 255));
    picture->Apply();
    return picture;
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

} // namespace outline_test
