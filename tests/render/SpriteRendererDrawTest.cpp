#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

class SpriteRendererDrawTest : public rendertest::RenderTest {};

// The sprite is drawn tinted, the right way up, at its pixel size over its pixels per unit.
TEST_F(SpriteRendererDrawTest, ASpriteIsDrawnTintedAtItsSizeInItsObjectsPlane) {
    SceneObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>().backgroundColor = Color::black();
    world.CreateObject("Settings")->AddComponent<RenderSettings>().sky = false;
    Sprite* half = Resources::Load<Sprite>("Sprites/HalfWhite"); // top half white, bottom half black
    ASSERT_NE(half, nullptr);
    half->pixelsPerUnit = static_cast<float>(half->height) / 4; // 4 units tall
    auto& sprite = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite.SetSprite(half);
    sprite.SetColor({0, 1, 0, 1});
    world.Step();

    Texture2D shot(Screen::width(), Screen::height());
    RenderTexture::SetActive(nullptr);
    shot.ReadPixels({0, 0, Screen::width(), Screen::height()}, 0, 0);
    const int cx = Screen::width() / 2, cy = Screen::height() / 2, unit = Screen::height() / 12;
    EXPECT_EQ(shot.GetPixel32(cx, cy + unit), Color32(0, 255, 0, 255));   // the white half, tinted
    EXPECT_EQ(shot.GetPixel32(cx, cy - unit), Color32(0, 0, 0, 255));     // the black half
    EXPECT_EQ(shot.GetPixel32(cx, cy + 3 * unit), Color32(0, 0, 0, 255)); // above its 2 units
}

} // namespace
