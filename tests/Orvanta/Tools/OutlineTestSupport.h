#pragma once
#include "Orvanta/Tools/SimpleOutlineShader.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include "tests/engine/gpu/GpuTestSupport.h"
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

using gputest::Difference;

} // namespace outline_test
