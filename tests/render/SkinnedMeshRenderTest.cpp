/*
 * Draws a skinned plate with two bones, then turns its root bone and checks that the drawn pixels
 * follow. The scene has white ambient light, no fog and no sky, so the plate shows its plain
 * colour on black and pixels can be compared exactly. Each pose needs a world step before PixelAt
 * reads the window.
 */
#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/testing/SkinnedPlate.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// A skinned plate in front of the camera is drawn in its current pose, every frame.
class SkinnedMeshRenderTest : public rendertest::RenderTest {
protected:
    static constexpr Color plateColor{0.2f, 0.7f, 0.3f, 1};

    // The colour at pixel (x, y) of the frame just drawn.
    static Color32 PixelAt(int x, int y) {
        Texture2D shot(Screen::width(), Screen::height());
        // A null target selects the window itself, so ReadPixels copies the frame on screen. The
        // copy must come before GetPixel32, which reads the texture's own pixels.
        RenderTexture::SetActive(nullptr);
        shot.ReadPixels({0, 0, Screen::width(), Screen::height()}, 0, 0);
        return shot.GetPixel32(x, y);
    }
};

TEST_F(SkinnedMeshRenderTest, ThePlateIsDrawnWhereItsBonesPutIt) {
    SceneObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>().backgroundColor = Color::black();
    auto& settings = world.CreateObject("Settings")->AddComponent<RenderSettings>();
    settings.ambientLight = Color::white();
    settings.fog = false;
    settings.sky = false;

    SceneObject* arm = world.CreateObject("Arm");
    auto& renderer = arm->AddComponent<SkinnedMeshRenderer>();
    SceneObject* root = world.CreateObject("Root", arm);
    SceneObject* tip = world.CreateObject("Tip", root);
    tip->transform().SetLocalPosition({0, 2, 0});
    // The tip is a child of the root, so turning the root later carries both bones.
    renderer.bones = {&root->transform(), &tip->transform()};
    renderer.SetSharedMesh(engine::testing::SkinnedPlate());
    renderer.SetColor(plateColor);

    const Color32 plate(plateColor), black(0, 0, 0, 255);
    // At 540 × 960 the unit is 80 pixels, so the two probes are (270, 560), above the centre, and
    // (350, 480), to its right.
    const int cx = Screen::width() / 2, cy = Screen::height() / 2, unit = Screen::height() / 12;
    world.Step();
    // The local renderer hides the fixture's member of the same name, hence this->.
    EXPECT_EQ(this->renderer->lastFrame().meshes, 1);
    EXPECT_EQ(PixelAt(cx, cy + unit), plate);
    EXPECT_EQ(PixelAt(cx + unit, cy), black);

    root->transform().SetLocalEulerAngles({0, 0, -90}); // the plate now reaches to the right
    world.Step();
    EXPECT_EQ(PixelAt(cx, cy + unit), black);
    EXPECT_EQ(PixelAt(cx + unit, cy), plate);
}

} // namespace
