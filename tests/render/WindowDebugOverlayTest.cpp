/*
 * Checks that F3 switches the debug overlay on and off, using the renderer's line count and the
 * red pixels in the window. The scene holds one component that submits a rectangle each frame and
 * one box collider, on a black background. The overlay is a system of the engine, registered ahead
 * of the renderer and removed again before either is destroyed.
 */
#include "app/WindowDebugOverlay.h"
#include "Orvanta/Helpers.h"
#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// A component that draws a rectangle's debug lines every frame, as game code may.
struct RectangleDrawer : Component {
protected:
    void FrameTick() override { Helpers::DrawRectangle({-1, -1, 2, 2}, Color::red()); }
};

class WindowDebugOverlayTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp returns to this function and does not end it, and the window
        // and renderer used below may then be null.
        if (IsSkipped()) return;
        overlay = std::make_unique<app::WindowDebugOverlay>(*window, *renderer);
        // Before the renderer, as the window driver adds it.
        Engine::Get().RemoveSystem(renderer.get());
        Engine::Get().AddSystem(overlay.get());
        Engine::Get().AddSystem(renderer.get());

        SceneObject* cameraObject = world.CreateObject("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>().backgroundColor = Color::black();
        world.CreateObject("Settings")->AddComponent<RenderSettings>().sky = false;
        world.CreateObject("Drawer")->AddComponent<RectangleDrawer>();
        SceneObject* crate = world.CreateObject("Crate");
        crate->transform().SetPosition({0, 3, 0});
        crate->AddComponent<BoxCollider>();
    }
    void TearDown() override {
        // The engine was given a plain pointer, so the overlay is unregistered before it is
        // destroyed, and both happen before the base class takes down the window and renderer it
        // refers to. After a skipped SetUp there is no overlay to remove.
        if (overlay) Engine::Get().RemoveSystem(overlay.get());
        overlay.reset();
        RenderTest::TearDown();
    }

    // Takes two frames: one sees the key go down, the next sees it released, so a later call
    // counts as a new press.
    void PressF3() {
        Input::InjectKey(KeyCode::F3, true);
        world.Step();
        Input::InjectKey(KeyCode::F3, false);
        world.Step();
    }

    // How many pixels of the frame just drawn are reddish.
    static int RedPixels() {
        Texture2D shot(Screen::width(), Screen::height());
        RenderTexture::SetActive(nullptr);
        shot.ReadPixels({0, 0, Screen::width(), Screen::height()}, 0, 0);
        int red = 0;
        for (Color32 c : shot.GetPixels32())
            red += c.r > 128 && c.g < 64 ? 1 : 0;
        return red;
    }

    std::unique_ptr<app::WindowDebugOverlay> overlay;
};

TEST_F(WindowDebugOverlayTest, F3ShowsTheDebugLinesAndTheCollidersAndHidesThemAgain) {
    world.Step();
    EXPECT_FALSE(overlay->isOn());
    // The rectangle is submitted in this frame too, but its lines are not drawn while the overlay
    // is off.
    EXPECT_EQ(renderer->lastFrame().debugLines, 0);
    EXPECT_EQ(RedPixels(), 0);

    PressF3();
    EXPECT_TRUE(overlay->isOn());
    // The rectangle's 4 edges and the crate's 12.
    EXPECT_EQ(renderer->lastFrame().debugLines, 16);
    EXPECT_GT(RedPixels(), 100);

    PressF3();
    EXPECT_FALSE(overlay->isOn());
    EXPECT_EQ(RedPixels(), 0);
}

} // namespace
