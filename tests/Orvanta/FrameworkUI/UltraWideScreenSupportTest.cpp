/*
 * Checks how the safe area of a tall screen becomes the offsets of a screen's Root, and that other
 * screens keep the offsets they were authored with. Run sets the screen size and safe area first,
 * builds and starts the UI, adds the support last and steps one frame before a test reads Root.
 */
#include "Orvanta/FrameworkUI/UltraWideScreenSupport.h"
#include "FrameworkUITestSupport.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace {

using namespace fuitest;
using engine::Vector2;

class UltraWideScreenSupportTest : public FrameworkUITest {
protected:
    // The screen size and safe area are static state that outlives the fixture, so they are put
    // back for the tests that follow.
    ~UltraWideScreenSupportTest() override { engine::Screen::Reset(); }

    // A UI with the safe-area support and one screen whose canvas scaler is authored for a reference
    // height of 1920 and whose Root carries authored offsets; returns Root after the first frame.
    engine::LayoutRect& Run(int width, int height, engine::Rect safeArea) {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetSafeArea(safeArea);
        engine::SceneObject& ui = MakeUi();
        engine::SceneObject& root = MakeScreen(ui, "GameCanvas");
        auto& scaler = root.parent()->AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, 1920};
        auto& rect = static_cast<engine::LayoutRect&>(root.transform());
        // Offsets of 7 are neither zero nor a margin expected below, so they show whether Root was
        // touched.
        rect.SetOffsetMin({7, 7});
        rect.SetOffsetMax({-7, -7});
        Start(ui);
        ui.AddComponent<Orvanta::FrameworkUI::UltraWideScreenSupport>();
        world.Step(1, dt);
        return rect;
    }
    static engine::Rect Full(int width, int height) {
        return {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
};

TEST_F(UltraWideScreenSupportTest, TheSafeAreaOfATallScreenBecomesRootMarginsInCanvasUnits) {
    engine::LayoutRect& root = Run(1080, 2340, {0, 60, 1080, 2190});
    EXPECT_NEAR(root.offsetMin().x, 0, 1e-4f);
    // The canvas is 1920 units high for 2340 pixels, so the 60 pixels below the safe area become
    // 60 * 1920 / 2340 = 49.23 units.
    EXPECT_NEAR(root.offsetMin().y, 49.23f, 0.01f);
    EXPECT_NEAR(root.offsetMax().x, 0, 1e-4f);
    EXPECT_NEAR(root.offsetMax().y, -61.54f, 0.01f);
}

TEST_F(UltraWideScreenSupportTest, OnlyScreensTallerThanFiveByNineAreAdjusted) {
    const struct {
        int width, height;
        bool adjusted;
    } table[] = {{1080, 1920, false}, {1080, 2160, true}, {1125, 2436, true}, {1920, 1080, false}};
    for (const auto& row : table) {
        // A full safe area: an adjusted Root loses its authored offsets, horizontal ones too.
        engine::LayoutRect& root = Run(row.width, row.height, Full(row.width, row.height));
        const Vector2 expectedMin = row.adjusted ? Vector2(0, 0) : Vector2(7, 7);
        EXPECT_LT((root.offsetMin() - expectedMin).Magnitude(), 1e-3f) << row.width << "x" << row.height;
        // The authored maximum is the negated minimum, so the sum is zero when Root is as
        // expected: -7 + 7, or 0 + 0.
        EXPECT_LT((root.offsetMax() + expectedMin).Magnitude(), 1e-3f) << row.width << "x" << row.height;
    }
}

} // namespace
