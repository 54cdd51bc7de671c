/*
 * Draws the same pictures on the CPU and GL devices and compares them, with the CPU result as the
 * reference. Generated patterns are stretched plainly or through a registered shader, and the
 * tolerance depends on how much rounding the case involves. Further tests cover a shader that GL
 * cannot compile and pixel reads that run over the edge of the destination.
 */
#include "GlDeviceTestSupport.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/Shader.h"
#include "engine/graphics/Material.h"
#include <cstdlib>

using namespace engine;

namespace {

// The GL device must draw what the CPU device draws.
class GlGpuDeviceTest : public rendertest::GlDeviceTest {
protected:
    // Stretches `source` on both devices; the largest channel difference, in 1/255 steps.
    int Difference(const Texture2D& source, int width, int height, const Material* material = nullptr) {
        // The lambda runs once per device and must draw from scratch each time, because OnBoth
        // switches the current device between the two calls.
        const auto [cpu, onGl] = OnBoth([&] { return gputest::Stretch(source, width, height, material); });
        return gputest::Difference(*cpu, *onGl);
    }

    // Builds an opaque picture whose neighbouring pixels differ in every channel, so a shifted or
    // flipped draw shows. Pixel (2, 1) is (194, 61, 129); at x = 3 red wraps from 291 to 35.
    static std::unique_ptr<Texture2D> Pattern(int width, int height, FilterMode filter) {
        auto t = std::make_unique<Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                t->SetPixel32(x, y,
                              Color32(static_cast<std::uint8_t>(x * 97 % 256),
                                      static_cast<std::uint8_t>(y * 61 % 256),
                                      static_cast<std::uint8_t>((x + y) * 43 % 256), 255));
        t->SetFilterMode(filter);
        t->Apply();
        return t;
    }
};

TEST_F(GlGpuDeviceTest, StretchedPicturesMatchTheCpuDevice) {
    // Point sampling at exactly double size copies each source pixel into a 2 by 2 block, so no
    // difference is accepted. The bilinear case below blends at uneven positions and may differ by
    // 2 steps.
    EXPECT_EQ(Difference(*Pattern(2, 2, FilterMode::Point), 4, 4), 0);
    EXPECT_EQ(Difference(*Pattern(5, 3, FilterMode::Point), 10, 6), 0);
    EXPECT_LE(Difference(*Pattern(3, 3, FilterMode::Bilinear), 7, 5), 2);
}

// CPU counterpart of the GLSL text registered below; both must keep the same formula. The tint
// falls back to white, which leaves the sample unchanged.
Color Tinted(const FragmentInput& in) {
    return in.Sample(in.uv) * in.GetColor("_Tint", Color::white());
}

TEST_F(GlGpuDeviceTest, NamedShadersAndTheirPropertiesMatchTheCpuDevice) {
    Shader::Register("Test/GlTint", Tinted,
                     "uniform vec4 _Tint;\nvec4 Fragment(vec2 uv) { return texture(_MainTex, uv) * _Tint; }");
    Material material(Shader::Find("Test/GlTint"));
    material.SetColor("_Tint", {0.5f, 1, 0.25f, 1});
    // Halving an odd channel such as 97 gives 48.5, which the devices may round differently, hence
    // one step of tolerance.
    EXPECT_LE(Difference(*Pattern(4, 4, FilterMode::Point), 4, 4, &material), 1);
}

TEST_F(GlGpuDeviceTest, ABrokenShaderIsLoggedOnceAndDrawsAsTheDefault) {
    Shader::Register("Test/Broken", Tinted, "vec4 Fragment(vec2 uv) { return nonsense; }");
    Material material(Shader::Find("Test/Broken"));
    const auto source = Pattern(2, 2, FilterMode::Point);
    const auto once = gputest::Stretch(*source, 2, 2, &material);
    // Drawn a second time so that the count of one error below proves the failure is not logged
    // per draw.
    gputest::Stretch(*source, 2, 2, &material);
    EXPECT_EQ(once->GetPixel32(1, 1), source->GetPixel32(1, 1));
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Test/Broken"));
}

TEST_F(GlGpuDeviceTest, ReadPixelsAtAnOffsetClipsLikeTheCpuDevice) {
    const auto source = Pattern(3, 3, FilterMode::Point);
    for (GpuDevice* device : {&GpuDevice::Cpu(), gl}) {
        GpuDevice::SetCurrent(device);
        RenderTexture* target = RenderTexture::GetTemporary(3, 3);
        RenderTexture::SetActive(target);
        Graphics::LoadPixelMatrix(0, 1, 1, 0);
        Graphics::Clear(true, true, Color::clear());
        Graphics::DrawTexture({0, 0, 1, 1}, *source);
        Texture2D padded(4, 4);
        // Destination columns 2 and 3 take source columns 0 and 1, and the third is clipped; rows
        // 1 to 3 take rows 0 to 2. Thus (3, 3) holds source (1, 2), while (1, 1) stays untouched.
        padded.ReadPixels({0, 0, 3, 3}, 2, 1);
        EXPECT_EQ(padded.GetPixel32(1, 1), Color32(0, 0, 0, 0)) << device->name();
        EXPECT_EQ(padded.GetPixel32(2, 1), source->GetPixel32(0, 0)) << device->name();
        EXPECT_EQ(padded.GetPixel32(3, 3), source->GetPixel32(1, 2)) << device->name();
        RenderTexture::ReleaseTemporary(target);
    }
}

} // namespace
