/*
 * Runs the same texture operations on the CPU device and the GL device through OnBoth and compares
 * the two pictures. Each lambda creates its own source texture, so the input also belongs to the
 * device being tested.
 */
#include "GlDeviceTestSupport.h"
#include "Orvanta/TextureScaler.h"
#include "Orvanta/Tools/Texture2DOutliner.h"
#include "tests/Orvanta/Tools/OutlineTestSupport.h"

using namespace engine;
using Orvanta::Tools::Texture2DOutliner;

namespace {

// The outliner and the scaler on the GL device give the CPU device's pictures.
class TextureToolsGlTest : public rendertest::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        Orvanta::Tools::SimpleOutlineShader::Register();
    }
};

TEST_F(TextureToolsGlTest, OutlinesMatchTheCpuDevice) {
    for (FilterMode mode : {FilterMode::Point, FilterMode::Bilinear}) {
        auto [cpu, onGl] = OnBoth([mode] {
            auto square = outline_test::Square(32, 12, 20);
            return Texture2DOutliner::Outline(*square, 32, 32, 2.5f, mode);
        });
        ASSERT_TRUE(cpu && onGl);
        EXPECT_LE(outline_test::Difference(*cpu, *onGl), 2) << static_cast<int>(mode);
        // Fixed pixels are checked as well, because two devices that were wrong in the same way
        // would still agree.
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
    // Point filtering picks texels without blending them, so no rounding difference is allowed
    // here.
    EXPECT_EQ(outline_test::Difference(*cpu, *onGl), 0);
}

} // namespace
