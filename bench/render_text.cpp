// The CPU side of drawing UI text and GPU pictures: laying out a short label and a wrapped paragraph
// with glyph atlases already baked, and stretching a 64 × 64 picture to 128 × 128 on the CPU device.
#include "engine/data/Resources.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include "engine/graphics/TextLayout.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

// The layout object is filled once before the clock starts, so the timed loop repeats the same
// Build with the same span and settings. The two benchmarks below differ only in text and width.
void Layout(benchmark::State& state, std::string_view text, float width) {
    Resources::SetRoot(KESTRION_ASSETS_DIR);
    TextLayout layout;
    TextSpan span{text};
    TextLayout::Settings settings;
    settings.fontSize = 36;
    settings.rect = {0, 0, width, 400};
    settings.alignment = TextAnchor::MiddleCenter;
    layout.Build({&span, 1}, settings); // bakes the atlas
    for (auto _ : state) {
        layout.Build({&span, 1}, settings);
        benchmark::DoNotOptimize(layout.glyphs().data());
    }
    // Counts glyphs, not calls, so the rate reads as glyphs laid out per second; the count comes
    // from the last Build, as each one has the same input.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(layout.glyphs().size()));
}

void BM_LayoutLabel(benchmark::State& state) {
    Layout(state, "Coins 12345", 500);
}
BENCHMARK(BM_LayoutLabel);

void BM_LayoutParagraph(benchmark::State& state) {
    // Static, so the string is built once although the library may call this function several
    // times while it settles the iteration count.
    static const std::string paragraph =
        "Fly along the path, drag to aim and hold to fire. Rockets clear a group at once; coins from every "
        "kill buy a faster gun and a tougher airplane in the shop between levels.";
    Layout(state, paragraph, 480);
}
BENCHMARK(BM_LayoutParagraph);

void BM_CpuStretch64To128(benchmark::State& state) {
    Texture2D source(64, 64);
    // The largest coordinate, 63, gives 63 * 4 = 252, so both gradients fit in a byte without
    // wrapping.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            source.SetPixel32(
                x, y, Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, 255));
    Texture2D result(128, 128);
    RenderTexture* target = RenderTexture::GetTemporary(128, 128);
    for (auto _ : state) {
        RenderTexture::SetActive(target);
        // Maps 0..1 on both axes to the whole target, so the unit rectangle drawn below covers all
        // 128 × 128 pixels.
        Graphics::LoadPixelMatrix(0, 1, 1, 0);
        Graphics::Clear(true, true, Color::clear());
        Graphics::DrawTexture({0, 0, 1, 1}, source);
        result.ReadPixels({0, 0, 128, 128}, 0, 0);
    }
    RenderTexture::ReleaseTemporary(target);
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(BM_CpuStretch64To128);

} // namespace
