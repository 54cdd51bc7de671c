/*
 * Runs the outliner and the scaler on small known pictures and checks the pixels, sizes and
 * formats that come back. The fixture makes its own small target active, so a test can tell
 * whether a call put back the active target it found. Refused sizes are seen in two ways, a null
 * result or an unchanged picture, and one logged error for each refusal. Outlining pads the
 * picture, draws the outline and scales the result down to the size asked for, so expected pixel
 * positions have to be worked out through both the padding and the scaling.
 */
#include "Orvanta/Tools/Texture2DOutliner.h"
#include "Orvanta/TextureScaler.h"
#include "OutlineTestSupport.h"
#include "engine/gpu/Shader.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <limits>

using engine::Color32;
using engine::FilterMode;
using engine::RenderTexture;
using Orvanta::Tools::Texture2DOutliner;

namespace {

// The outliner and the scaler on the CPU device (the GL device is compared with it in the render
// tests).
class TextureToolsTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so `before` is a live target when it is made
    // active. The shader is registered for each test because one of them withdraws it.
    TextureToolsTest() {
        engine::GpuDevice::SetCurrent(nullptr);
        Orvanta::Tools::SimpleOutlineShader::Register();
        RenderTexture::SetActive(&before);
    }
    // `before` is a member and is destroyed after this body, so it must stop being the active
    // target here. The pooled temporaries are released while `world` still exists.
    ~TextureToolsTest() override {
        RenderTexture::SetActive(nullptr);
        RenderTexture::ReleaseUnusedTemporaries();
    }

    engine::testing::World world;
    RenderTexture before{4, 4};
};

TEST_F(TextureToolsTest, OutlineDrawsWhiteAroundTheShapeAndKeepsTheShape) {
    auto picture = outline_test::Square(32, 12, 20);
    const auto outlined = Texture2DOutliner::Outline(*picture, 32, 32, 2.5f, FilterMode::Point);
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(outlined->width(), 32);
    EXPECT_EQ(outlined->format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(outlined->mipmapCount(), 1);
    EXPECT_EQ(outlined->filterMode(), FilterMode::Point);
    // The 37 × 37 padded picture (square at 14..21) scaled down to 32: the square covers 12..18.
    EXPECT_EQ(outlined->GetPixel32(15, 15), Color32(255, 0, 0, 255));
    // Output pixel 10 samples padded pixel floor(10.5 · 37 / 32) = 12, two before the square's
    // first at 14; pixel 20 samples 23, two after its last at 21. Both lie within the 2.5 outline.
    for (auto [x, y] : {std::pair{10, 15}, {20, 15}, {15, 10}, {15, 20}})
        EXPECT_EQ(outlined->GetPixel32(x, y), Color32(255, 255, 255, 255)) << x << "," << y;
    // Pixel 7 samples padded pixel 8 and pixel 24 samples 28, six and seven pixels from the
    // square, so they stay clear.
    for (auto [x, y] : {std::pair{0, 0}, {7, 15}, {15, 24}, {31, 31}})
        EXPECT_EQ(outlined->GetPixel32(x, y).a, 0) << x << "," << y;
    EXPECT_EQ(RenderTexture::active(), &before);
}

TEST_F(TextureToolsTest, WithoutTheShaderThePaddedPictureComesBack) {
    engine::Shader::Withdraw(Orvanta::Tools::SimpleOutlineShader::name);
    auto picture = outline_test::Square(8, 0, 8);
    const auto padded = Texture2DOutliner::Outline(*picture, 8, 8, 2.5f, FilterMode::Point);
    // Registered again before the first ASSERT, which returns on failure and would leave the
    // shader withdrawn at the end of the test.
    Orvanta::Tools::SimpleOutlineShader::Register();
    ASSERT_NE(padded, nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "\"Orvanta/SimpleOutline\" is missing"));
    // pad floor(5.0) = 5, offset floor(2.5) = 2.
    EXPECT_EQ(padded->width(), 13);
    EXPECT_EQ(padded->height(), 13);
    EXPECT_EQ(padded->GetPixel32(1, 1).a, 0);
    // The 8 × 8 square starts at the offset 2 and so fills 2..9; the result keeps its padded 13 ×
    // 13 size instead of being scaled back to 8 × 8.
    EXPECT_EQ(padded->GetPixel32(2, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(padded->GetPixel32(9, 9), Color32(255, 0, 0, 255));
    EXPECT_EQ(padded->GetPixel32(10, 10).a, 0);
    EXPECT_EQ(RenderTexture::active(), &before);
}

TEST_F(TextureToolsTest, EmptySizesAreRefusedAndRepeatedCallsLeaveNoTargetsBehind) {
    auto picture = outline_test::Square(8, 2, 6);
    EXPECT_EQ(Texture2DOutliner::Outline(*picture, 0, 8, 1, FilterMode::Point), nullptr);
    EXPECT_EQ(TextureScaler::scaled(*picture, 8, -1), nullptr);
    TextureScaler::scale(*picture, -2, 4);
    EXPECT_EQ(picture->width(), 8);
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error, "Texture2DOutliner.Outline: cannot make a 0 x 8"));

    // Every call gives its temporary back: the pool's one 8 × 8 target is free again after each.
    RenderTexture* pooled = RenderTexture::GetTemporary(8, 8, 32);
    RenderTexture::ReleaseTemporary(pooled);
    for (int i = 0; i < 3; ++i) {
        Texture2DOutliner::Outline(*picture, 8, 8, 1, FilterMode::Point);
        TextureScaler::scaled(*picture, 8, 8);
    }
    RenderTexture* again = RenderTexture::GetTemporary(8, 8, 32);
    // Had a call kept the 8 × 8 target, the pool would have to hand out a different one here.
    EXPECT_EQ(again, pooled);
    RenderTexture::ReleaseTemporary(again);
}

// floor(2 · size) of these is no int, or pads the picture past the int range.
TEST_F(TextureToolsTest, OutlineSizesThatPadPastAnIntAreRefused) {
    auto picture = outline_test::Square(8, 2, 6);
    // 1.07374182e9f rounds to 2^30, and twice that is 2^31, one above the largest 32-bit int.
    for (float size : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 2e9f, -2e9f, 1.07374182e9f}) {
        EXPECT_EQ(Texture2DOutliner::Outline(*picture, 8, 8, size, FilterMode::Point), nullptr) << size;
    }
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 6);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error, "Texture2DOutliner.Outline: cannot outline by"));
    EXPECT_EQ(RenderTexture::active(), &before);
}

TEST_F(TextureToolsTest, ScaledAndScaleStretchAPictureToTheNewSize) {
    auto checker = outline_test::Checker();
    const auto big = TextureScaler::scaled(*checker, 4, 6, FilterMode::Point);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 4);
    EXPECT_EQ(big->height(), 6);
    EXPECT_EQ(big->format(), engine::TextureFormat::RGBA32);
    // The longer side, 6, halves to 3 and then 1, which makes three mip levels.
    EXPECT_EQ(big->mipmapCount(), 3);
    EXPECT_EQ(checker->filterMode(), FilterMode::Point);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big->GetPixel32(x, y), checker->GetPixel32(x / 2, y / 3)) << x << "," << y;

    auto tex = outline_test::Checker();
    TextureScaler::scale(*tex, 4, 6, FilterMode::Point);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 6);
    // Scaling in place must give the same pixels as the copy made by scaled.
    EXPECT_EQ(outline_test::Difference(*tex, *big), 0);
    EXPECT_EQ(RenderTexture::active(), &before);
}

} // namespace
