/*
 * Checks how a canvas scale factor follows from the screen size, the reference size and the
 * scaling mode. The first two tests call ComputeScaleFactor on a scaler that belongs to no canvas,
 * so they cover the arithmetic alone. The last attaches a scaler to a canvas and checks that its
 * factor and rect react to screen changes and to the scaler being disabled.
 */
#include "engine/ui/CanvasScaler.h"
#include "UiTestSupport.h"
#include <cmath>

using namespace engine;

namespace {

struct ScalerCase {
    const char* name;
    ScaleMode mode;
    ScreenMatchMode match;
    // Weight between the two ratios: 0 follows the width, 1 the height.
    float matchWidthOrHeight;
    Vector2 screen;
    float expected;
};

// Each screen side divided by its reference side gives a ratio. For 2048 by 1536 against 1080 by
// 1920 these are about 1.896 and 0.8; Expand takes the smaller and Shrink the larger.
TEST(CanvasScalerTest, FactorsForScreenSizes) {
    const ScalerCase cases[] = {
        {"reference size",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {1080, 1920},
         1},
        {"half size",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {540, 960},
         0.5f},
        {"taller phone, match width",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {1080, 2340},
         1},
        {"taller phone, match height",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         1,
         {1080, 2340},
         2340.0f / 1920},
        // Twice as wide, as tall: half way on the log scale is √2, not the arithmetic 1.5.
        {"log blend",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {2160, 1920},
         std::sqrt(2.0f)},
        {"landscape tablet, expand",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Expand,
         0,
         {2048, 1536},
         0.8f},
        {"landscape tablet, shrink",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Shrink,
         0,
         {2048, 1536},
         2048.0f / 1080},
        {"constant pixel size",
         ScaleMode::ConstantPixelSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {2048, 1536},
         2},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        // Set in every case, but only the constant pixel size mode may return it.
        scaler.scaleFactor = 2;
        scaler.referenceResolution = {1080, 1920};
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5f);
    }
}

TEST(CanvasScalerTest, DegenerateSizesGiveOne) {
    CanvasScaler scaler;
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A width of 0 would make the ratio 800 / 0; the factor must come out as 1 instead of
    // infinity.
    scaler.referenceResolution = {0, 600};
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({800, 600}), 1);
}

class CanvasScalerOnCanvasTest : public uitest::UiTest {};

TEST_F(CanvasScalerOnCanvasTest, CanvasFollowsScreenChangesAndScalerRemoval) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.sceneObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 1;
    // The size changes after the scaler is configured, and the canvas has to follow without a
    // step. Matching height gives 2340 / 1920 = 1.21875, and the canvas is 2340 / 1.21875 = 1920
    // units high.
    Screen::SetSize(1080, 2340);
    EXPECT_NEAR(canvas.scaleFactor, 2340.0f / 1920, 1e-5f);
    EXPECT_NEAR(canvas.rectTransform()->rect().height, 1920, 1e-3f);

    // Without an active scaler the factor returns to 1, so one canvas unit is one pixel again.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.scaleFactor, 1);
    EXPECT_NEAR(canvas.rectTransform()->rect().height, 2340, 1e-3f);
}

} // namespace
