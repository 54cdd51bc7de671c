/*
 * Checks drawing and reading pixels when no GPU device is current, so that textures, render
 * targets and shaders work on the CPU. A typical test fills a small Texture2D, draws it into a
 * target with Graphics and reads the result back to compare exact pixels. The active target, the
 * pixel matrix, the screen size and the shader registry are static and shared between tests.
 * Textures and ReadPixels count rows from the bottom, while the default drawing coordinates count
 * from the top.
 */
#include "GpuTestSupport.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Shader.h"
#include "engine/gpu/Texture2D.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Screen.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

class CpuGpuDeviceTest : public ::testing::Test {
protected:
    CpuGpuDeviceTest() { GpuDevice::SetCurrent(nullptr); }
    // Puts the shared state back for the next test. The active target is unset first, so that no
    // temporary is still in use for drawing when the unused ones are released.
    ~CpuGpuDeviceTest() override {
        RenderTexture::SetActive(nullptr);
        RenderTexture::ReleaseUnusedTemporaries();
        Graphics::ResetPixelMatrix();
    }

    static std::unique_ptr<Texture2D> Stretch(const Texture2D& source, int width, int height,
                                              const Material* material = nullptr) {
        return gputest::Stretch(source, width, height, material);
    }

    // 2 × 2: red, green on the bottom row; blue, white on the top row.
    static std::unique_ptr<Texture2D> Quadrants() {
        auto t = std::make_unique<Texture2D>(2, 2);
        t->SetPixel(0, 0, Color::red());
        t->SetPixel(1, 0, Color::green());
        t->SetPixel(0, 1, Color::blue());
        t->SetPixel(1, 1, Color::white());
        t->SetFilterMode(FilterMode::Point);
        return t;
    }
};

TEST_F(CpuGpuDeviceTest, StretchingKeepsTheRightWayUpAndPointFilteringMakesBlocks) {
    const auto quadrants = Quadrants();
    const Texture2D& source = *quadrants;
    const auto big = Stretch(source, 4, 4);
    // A width of 4 gives the levels 4, 2 and 1.
    EXPECT_EQ(big->mipmapCount(), 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big->GetPixel32(x, y), source.GetPixel32(x / 2, y / 2)) << x << "," << y;
}

TEST_F(CpuGpuDeviceTest, BilinearFilteringBlendsNeighboursAndClampsAtTheEdges) {
    Texture2D ramp(2, 1);
    ramp.SetPixel(0, 0, Color::black());
    ramp.SetPixel(1, 0, Color::white());
    ramp.SetFilterMode(FilterMode::Bilinear);
    const auto wide = Stretch(ramp, 4, 1);
    // Pixel centres are mapped back to the source: x becomes (x + 0.5) / 4 * 2 - 0.5, which is
    // -0.25, 0.25, 0.75 and 1.25. The outer two clamp to the edge pixels, and the inner two are
    // the blend weights of white.
    const float expected[] = {0, 0.25f, 0.75f, 1};
    for (int x = 0; x < 4; ++x)
        EXPECT_NEAR(wide->GetPixel(x, 0).r, expected[x], 1 / 255.0f) << x;
}

TEST_F(CpuGpuDeviceTest, DefaultPixelCoordinatesRunDownwardFromTheTopLeft) {
    // Drawing goes to the screen here, and its size is static, so it is put back at the end of the
    // test.
    Screen::SetSize(4, 4);
    const auto quadrants = Quadrants();
    const Texture2D& source = *quadrants;
    RenderTexture::SetActive(nullptr);
    Graphics::ResetPixelMatrix();
    Graphics::Clear(false, true, Color::clear());
    Graphics::DrawTexture({0, 0, 2, 2}, source); // the top-left quarter of the screen
    Texture2D read(4, 4);
    read.ReadPixels({0, 0, 4, 4}, 0, 0);
    // The rectangle starts at the top, so it covers rows 2 and 3 of the texture read back, and the
    // upper row of the source lands in row 3.
    EXPECT_EQ(read.GetPixel32(0, 3), source.GetPixel32(0, 1)); // blue at the top-left
    EXPECT_EQ(read.GetPixel32(1, 2), source.GetPixel32(1, 0)); // green below white
    EXPECT_EQ(read.GetPixel32(3, 0), Color32(0, 0, 0, 0));
    Screen::Reset();
}

TEST_F(CpuGpuDeviceTest, DrawingBlendsOverWhatIsThere) {
    Texture2D half(1, 1);
    half.SetPixel(0, 0, {1, 0, 0, 0.5f});
    const auto result = Stretch(half, 1, 1);
    const Color c = result->GetPixel(0, 0);
    // Over transparent black, red is weighted by its alpha once, 1 * 0.5. Alpha is added at full
    // weight; weighting it by itself as well would give 0.25.
    EXPECT_NEAR(c.r, 0.5f, 1 / 255.0f);
    EXPECT_NEAR(c.a, 0.5f, 1 / 255.0f);
}

TEST_F(CpuGpuDeviceTest, ReadPixelsPlacesAtAnOffsetAndClipsToBothSides) {
    Texture2D source(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            source.SetPixel(x, y, Color::yellow());
    RenderTexture* target = RenderTexture::GetTemporary(2, 2);
    RenderTexture::SetActive(target);
    // Left 0, right 1, bottom 1, top 0: the unit rectangle drawn below fills the target whatever
    // its size.
    Graphics::LoadPixelMatrix(0, 1, 1, 0);
    Graphics::Clear(true, true, Color::clear());
    Graphics::DrawTexture({0, 0, 1, 1}, source);

    // A padded copy: the picture inside a transparent border, as an outliner makes it.
    Texture2D padded(5, 5);
    // The 2 × 2 picture lands on pixels 2 and 3 of each axis, and the rest keeps the transparent
    // black of a new texture.
    padded.ReadPixels({0, 0, 2, 2}, 2, 2);
    EXPECT_EQ(padded.GetPixel32(1, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(padded.GetPixel32(2, 2), Color32(255, 255, 0, 255));
    EXPECT_EQ(padded.GetPixel32(3, 3), Color32(255, 255, 0, 255));
    EXPECT_EQ(padded.GetPixel32(4, 4), Color32(0, 0, 0, 0));
    // Parts outside the target or the texture are skipped.
    Texture2D small(2, 2);
    // Column -1 of the target maps to column 1 of the texture, and column 0 already maps to 2,
    // outside it. No pixel exists on both sides, so nothing is written.
    small.ReadPixels({-1, 1, 4, 4}, 1, 0);
    EXPECT_EQ(small.GetPixel32(1, 0), Color32(0, 0, 0, 0)); // from x = −1: nothing there
    EXPECT_EQ(small.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(small.GetPixel32(1, 1), Color32(0, 0, 0, 0));
    Texture2D shifted(2, 2);
    shifted.ReadPixels({1, 1, 1, 1}, 0, 0);
    EXPECT_EQ(shifted.GetPixel32(0, 0), Color32(255, 255, 0, 255));
    RenderTexture::ReleaseTemporary(target);
    // Releasing the target that is still active also unsets it.
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

// The C++ form of the shader source text registered with it below. Both must compute the same
// colour, or the picture would depend on whether a device is current. The gain leaves alpha alone,
// and a property the material lacks falls back to the default passed here.
Color Tinted(const FragmentInput& in) {
    const Color c = in.Sample(in.uv) * in.GetColor("_Tint", Color::white());
    const float gain = in.GetFloat("_Gain", 1);
    return {c.r * gain, c.g * gain, c.b * gain, c.a};
}

TEST_F(CpuGpuDeviceTest, ShadersAreFoundByNameAndReadTheMaterialsProperties) {
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    ASSERT_NE(Shader::Find("Unlit/Texture"), nullptr);
    const Shader& tint = Shader::Register("Test/Tint", Tinted,
                                          "uniform vec4 _Tint; uniform float _Gain;\n"
                                          "vec4 Fragment(vec2 uv) { vec4 c = texture(_MainTex, uv) * _Tint;"
                                          " return vec4(c.rgb * _Gain, c.a); }");
    EXPECT_EQ(Shader::Find("Test/Tint"), &tint);
    Material material(Shader::Find("Test/Tint"));
    material.SetColor("_Tint", {1, 0.5f, 0.25f, 1});
    material.SetFloat("_Gain", 0.5f);
    EXPECT_TRUE(material.HasProperty("_Gain"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Missing", 7), 7);

    Texture2D white(1, 1);
    white.SetPixel(0, 0, Color::white());
    const Color c = Stretch(white, 1, 1, &material)->GetPixel(0, 0);
    // White times tint times gain: 1 * 0.5, 0.5 * 0.5 and 0.25 * 0.5. Alpha stays 1, so blending
    // leaves these values unchanged.
    EXPECT_NEAR(c.r, 0.5f, 1 / 255.0f);
    EXPECT_NEAR(c.g, 0.25f, 1 / 255.0f);
    EXPECT_NEAR(c.b, 0.125f, 1 / 255.0f);
}

TEST_F(CpuGpuDeviceTest, TemporaryTargetsAreReusedBySize) {
    RenderTexture* a = RenderTexture::GetTemporary(8, 8, 24);
    RenderTexture* b = RenderTexture::GetTemporary(8, 8, 24);
    // Two requests of the same size must not share a target while both are in use; only after its
    // release is the first one handed out again.
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8, 24), a);
    EXPECT_NE(RenderTexture::GetTemporary(8, 4, 24), a);
    EXPECT_EQ(b->width(), 8);
    EXPECT_EQ(b->depth(), 24);
}

TEST_F(CpuGpuDeviceTest, TexturesRefuseWrongPixelCountsAndResizeToTransparentBlack) {
    Texture2D t(3, 2, TextureFormat::ARGB32);
    EXPECT_EQ(t.format(), TextureFormat::ARGB32);
    EXPECT_EQ(t.mipmapCount(), 1);
    std::vector<Color32> four(4, Color32(1, 2, 3, 4));
    // A 3 × 2 texture takes exactly 6 pixels; 4 are refused with a false result.
    EXPECT_FALSE(t.SetPixels32(four));
    std::vector<Color32> six(6, Color32(1, 2, 3, 4));
    EXPECT_TRUE(t.SetPixels32(six));
    // The version number rises with Apply, so code that keeps it can tell that the pixels have
    // changed.
    const auto version = t.version();
    t.Apply();
    EXPECT_GT(t.version(), version);
    t.Resize(5, 5);
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.GetPixel32(4, 4), Color32(0, 0, 0, 0));

    std::string error;
    EXPECT_EQ(Texture2D::Load(KESTRION_TEST_DATA_DIR "/render/Sprites/Broken.png", error), nullptr);
    EXPECT_NE(error.find("Broken.png"), std::string::npos) << error;
    const auto loaded = Texture2D::Load(KESTRION_TEST_DATA_DIR "/render/Sprites/HalfWhite.png", error);
    ASSERT_NE(loaded, nullptr) << error;
    // Row 0 is the bottom one, so the top row of a picture 16 pixels high is row 15.
    EXPECT_EQ(loaded->GetPixel32(0, 15), Color32(255, 255, 255, 255)); // the image's top row
    EXPECT_EQ(loaded->GetPixel32(0, 0), Color32(0, 0, 0, 255));
}

} // namespace
