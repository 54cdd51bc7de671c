// Texture2DOutliner.Outline of a 256 × 256 picture (an opaque disc on transparent ground, outline
// size 2.5) on the CPU device and on the GL device of an offscreen window (Mesa's software
// rasteriser without a GPU). The GL case includes the upload and the read back.
#include "OffscreenRenderer.h"
#include "Orvanta/Tools/SimpleOutlineShader.h"
#include "Orvanta/Tools/Texture2DOutliner.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>

namespace {

using namespace engine;

std::unique_ptr<Texture2D> Disc(int size) {
    auto picture = std::make_unique<Texture2D>(size, size);
    const float centre = static_cast<float>(size) / 2, radius = static_cast<float>(size) / 3;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre,
                        dy = static_cast<float>(y) + 0.5f - centre;
            if (dx * dx + dy * dy < radius * radius) picture->SetPixel32(x, y, Color32(40, 120, 220, 255));
        }
    return picture;
}

void Outline(benchmark::State& state) {
    Orvanta::Tools::SimpleOutlineShader::Register();
    auto picture = Disc(256);
    for (auto _ : state) {
        auto outlined =
            Orvanta::Tools::Texture2DOutliner::Outline(*picture, 256, 256, 2.5f, FilterMode::Bilinear);
        benchmark::DoNotOptimize(outlined.get());
    }
    state.counters["pixels/s"] =
        benchmark::Counter(256.0 * 256.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_OutlineCpu(benchmark::State& state) {
    engine::testing::World world;
    GpuDevice::SetCurrent(nullptr);
    Outline(state);
    RenderTexture::ReleaseUnusedTemporaries();
}
BENCHMARK(BM_OutlineCpu)->Unit(benchmark::kMillisecond);

void BM_OutlineGl(benchmark::State& state) {
    engine::testing::World world;
    bench::OffscreenRenderer gl(state);
    if (!gl.renderer) return;
    Outline(state);
    RenderTexture::ReleaseUnusedTemporaries();
}
BENCHMARK(BM_OutlineGl)->Unit(benchmark::kMillisecond);

} // namespace
