#include "Orvanta/TextureScaler.h"
#include "Orvanta/Tools/Texture2DOutliner.h"
#include "RenderTestSupport.h"
#include "engine/gpu/GpuDevice.h"
#include "tests/Orvanta/Tools/OutlineTestSupport.h"

using namespace engine;
using Orvanta::Tools::Texture2DOutliner;

namespace {

// The outliner and the scaler on the GL device give the CPU device's pictures.
class TextureToolsGlTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        gl = &GpuDevice::Current();
        ASSERT_STREQ(gl->name(), "gl");
        Orvanta::Tools::SimpleOutlineShader::Register();
    }
    void TearDown() override {
        GpuDevice::SetCurrent(gl);
        RenderTexture::ReleaseUnusedTemporaries();
        RenderTest::TearDown();
    }

    // `make` run on the CPU device and on GL.
    template <class Make>
    std::pair<std::unique_ptr<Texture2D>, std::unique_ptr<Texture2D>> OnBoth(Make make) {
        GpuDevice::SetCurrent(&GpuDevice::Cpu());
        auto cpu = make();
        GpuDevice::SetCurrent(gl);
        auto onGl = make();
        return {std::move(cpu), std::move(onGl)};
    }

    GpuDevice* gl = nullptr;
};

TEST_F(TextureToolsGlTest, OutlinesMatchTheCpuDevice) {
    for (FilterMode mode : {FilterMode::Point, FilterMode::Bilinear}) {
        auto [cpu, onGl] = OnBoth([mode] {
            auto square = outline_test::Square(32, 12, 20);
            return Texture2DOutliner::Outline(*square, 32, 32, 2.5f, mode);
        });
        ASSERT_TRUE(cpu && onGl);
        EXPECT_LE(outline_test::Difference(*cpu, *onGl), 2) << static_cast<int>(mode);
        EXPECT_EQ(onGl->GetPixel32(10, 15), Color32(255, 255, 255, 255));
        EXPECT_EQ(onGl->GetPixel32(15, 15), Color32(255, 0, 0, 255));
    }
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0);
}

TEST_F(TextureToolsGlTest, AStretchedCheckerMatchesTheCpuDevice) {
    auto [cpu, onGl] = OnBoth([] {
        auto checker = outline_test::Checker();
        return TextureScaler::scaled(*checker, 4, 6, FilterMode::Point);
    });
    EXPECT_EQ(outline_test::Difference(*cpu, *onGl), 0);
}

} // namespace
