/*
 * Renders small scenes through the real renderer, saves the frame as a PNG and checks chosen
 * pixels of the file against colours worked out by hand. A test builds its scene, adjusts it, then
 * calls Shoot, which steps the world once, writes and reloads the picture and deletes the file.
 * Pixel coordinates have y growing from the bottom, so they line up with UI rectangles and with
 * WorldToScreenPoint. Several tests also read the counters in the renderer's lastFrame, which
 * describe the latest step, to see which pass did the drawing. A change to the scene shows only
 * after another step, which is why some tests shoot twice.
 */
#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include <SDL.h>
#include <cmath>
#include <stb/stb_image.h>

using namespace engine;

namespace {

// A PNG read back from disk, addressed like the screen (y from the bottom).
struct Picture {
    int width = 0;
    int height = 0;
    // Three bytes per pixel with no row padding, top row first as stb_image delivers it. It stays
    // empty when the file could not be loaded.
    std::vector<unsigned char> rgb;

    static Picture Load(const std::string& file) {
        Picture p;
        int channels = 0;
        // The final 3 makes stb_image convert to RGB whatever the file holds, so the stride is 3
        // bytes even for a PNG with alpha. The channel count it reports is that of the file and is
        // not needed.
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data,
                         data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
            // The pixels were copied into rgb just above, so the decoder's buffer can go. It
            // belongs to stb_image and has to be released by its own function.
            stbi_image_free(data);
        }
        return p;
    }

    // Flips y, because the stored rows run from the top. In a 540 × 960 picture, At(270, 480)
    // reads row 960 - 1 - 480 = 479, so i = (479 × 540 + 270) × 3 = 776790. The caller must keep x
    // below width and y below height, as there is no range check; tests that depend on the size
    // assert it first.
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              3;
        return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f, 1};
    }
};

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 3 / 255.0f) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

class RendererTest : public rendertest::RenderTest {
protected:
    // No channel is 0 or 1, so a wrong tint, light share or blend changes the result instead of
    // being hidden by clamping.
    static constexpr Color boxColor{0.8f, 0.25f, 0.1f, 1};
    static constexpr Color skyTop{0.1f, 0.3f, 0.9f, 1};
    static constexpr Color skyBottom{0.9f, 0.92f, 0.95f, 1};

    // A camera at z = −10 looking along +Z at a 3-unit box, unlit but for white ambient light, no fog.
    void BuildScene() {
        SceneObject* cameraObject = world.CreateObject("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>();
        auto& settings = world.CreateObject("Settings")->AddComponent<RenderSettings>();
        settings.ambientLight = Color::white();
        settings.fog = false;
        settings.skyTopColor = skyTop;
        settings.skyBottomColor = skyBottom;
        box = world.CreateObject("Box");
        box->transform().SetLocalScale({3, 3, 3});
        box->AddComponent<MeshRenderer>().material().SetColor(boxColor);
    }

    // Makes a UI element whose lower left corner and size are the given pixels. Both anchors sit
    // at the parent's lower left corner and the pivot at the element's own, so the anchored
    // position is that corner and the size delta is the full size. {200, 20, 100, 100} therefore
    // covers x 200 to 300 and y 20 to 120, provided the canvas has one unit per pixel.
    SceneObject* Element(const char* name, SceneObject* parent, Rect pixels) {
        SceneObject* object = world.CreateObject(name, parent, true);
        // The cast relies on the last argument of CreateObject having given the object a
        // LayoutRect as its transform.
        auto& rect = static_cast<LayoutRect&>(object->transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({pixels.width, pixels.height});
        rect.SetAnchoredPosition({pixels.x, pixels.y});
        return object;
    }

    // Returns the picture of a newly drawn frame. Since it advances the world by one step,
    // anything that moves or counts per frame moves on with each call.
    Picture Shoot() {
        world.Step();
        const std::string file = rendertest::TempPath("shot.png");
        std::string error;
        // An EXPECT rather than an ASSERT, since gtest's fatal assertions can only be used in
        // functions returning void. After a failed write the load yields an empty picture, which
        // the caller has to notice.
        EXPECT_TRUE(Screenshot::WritePng(file, error)) << error;
        Picture picture = Picture::Load(file);
        std::filesystem::remove(file);
        return picture;
    }

    // Set by BuildScene and null before it. Tests use it to turn the box or switch it off.
    SceneObject* box = nullptr;
};

TEST_F(RendererTest, BoxSkyImageAndTextLandWhereTheyShould) {
    BuildScene();
    SceneObject* canvasObject = world.CreateObject("Canvas", nullptr, true);
    canvasObject->AddComponent<Canvas>();

    // Sprite: top half white, bottom half black, tinted green.
    Sprite* half = Resources::Load<Sprite>("Sprites/HalfWhite");
    ASSERT_NE(half, nullptr);
    auto& tinted = Element("Tinted", canvasObject, {20, 20, 100, 100})->AddComponent<Image>();
    tinted.SetSprite(half);
    tinted.SetColor({0.1f, 0.8f, 0.2f, 1});
    // Plain white, cut to its left half.
    auto& filled = Element("Filled", canvasObject, {200, 20, 100, 100})->AddComponent<Image>();
    filled.SetType(ImageType::Filled);
    filled.SetFillMethod(FillMethod::Horizontal);
    filled.SetFillAmount(0.5f);
    // Half-transparent white over the box.
    SceneObject* group = Element("Group", canvasObject, {330, 450, 60, 60});
    group->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    group->AddComponent<Image>();
    auto& text = Element("Title", canvasObject, {20, 700, 500, 100})->AddComponent<Text>();
    text.SetText("HELLO");
    text.SetFontSize(60);

    const Picture picture = Shoot();
    // Fatal, because the fixed coordinates below are only meaningful, and only inside the buffer,
    // at this size.
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    EXPECT_TRUE(Near(picture.At(270, 480), boxColor));
    EXPECT_TRUE(Near(picture.At(200, 400), boxColor));
    // Above the horizon the sky turns toward its top colour; below it, the bottom colour.
    const Color top = picture.At(270, 950);
    // The sky is a gradient, so this checks its direction and not an exact colour. Blue minus red
    // is 0.8 in skyTop but just 0.05 in skyBottom, so a result over 0.4 means the top colour
    // dominates.
    EXPECT_GT(top.b - top.r, 0.4f) << top;
    EXPECT_TRUE(Near(picture.At(500, 200), skyBottom));
    // The tint multiplies the sprite, which is the right way up.
    EXPECT_TRUE(Near(picture.At(70, 100), {0.1f, 0.8f, 0.2f, 1}));
    // The element spans y 20 to 120 and its halves meet at 70. So y = 100 is in the white half,
    // where the tint appears unchanged, and y = 40 in the black half, where multiplying leaves
    // black.
    EXPECT_TRUE(Near(picture.At(70, 40), Color::black()));
    // The fill shows the left half only.
    EXPECT_TRUE(Near(picture.At(220, 70), Color::white()));
    // A fill of 0.5 keeps x 200 to 250. The pixel at 280 is in the part cut away and has to show
    // the sky behind it.
    EXPECT_TRUE(Near(picture.At(280, 70), skyBottom));
    // The group's alpha blends the white image half over the box.
    EXPECT_TRUE(Near(picture.At(360, 480), Color::Lerp(boxColor, Color::white(), 0.5f), 4 / 255.0f));
    // Text: bright pixels inside its rectangle, none of them outside it.
    int bright = 0;
    // Scans 50 rows beyond the text's rectangle on both sides, so that spilled glyphs are found.
    // The range must stay well above the horizon: skyBottom's red is right at the 0.9 threshold,
    // and sky of that colour could be counted as text.
    for (int y = 650; y < 850; ++y)
        for (int x = 0; x < 540; ++x) {
            const Color c = picture.At(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) {
                ++bright;
                EXPECT_TRUE(x >= 20 && x < 520 && y >= 700 && y < 800)
                    << "text pixel outside at " << x << "," << y;
            }
        }
    EXPECT_GT(bright, 500);
    EXPECT_EQ(renderer->lastFrame().meshes, 1);
    // The two plain images, the group's image and the text make four graphics; the canvas and the
    // group themselves draw nothing.
    EXPECT_EQ(renderer->lastFrame().graphics, 4);
}

TEST_F(RendererTest, FacesAreLitFlatByTheLightAndFogFadesDistanceToItsColour) {
    BuildScene();
    // RenderSettings hands out its active instance as const. The cast reaches the component
    // BuildScene created, which is not a const object, so writing through it is allowed.
    auto& settings = *const_cast<RenderSettings*>(RenderSettings::active());
    settings.ambientLight = {0.2f, 0.2f, 0.2f, 1};
    // Light from the upper left, so the front, top and left faces get different shares.
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({30, 40, 0});
    auto& light = sun->AddComponent<Light>();
    light.color = Color::white();
    light.intensity = 1;
    box->transform().SetEulerAngles({-25, 35, 0});
    Picture picture = Shoot();
    const Vector3 toLight = -light.direction();
    // Each visible face has one flat colour: ambient plus the light's share on its normal.
    int checked = 0;
    for (Vector3 normal : {Vector3::right(), Vector3::left(), Vector3::up(), Vector3::down(),
                           Vector3::forward(), Vector3::back()}) {
        const Vector3 worldNormal = box->transform().TransformDirection(normal);
        // TransformDirection leaves out the scale, so the normal keeps length 1, and half of the
        // box's edge of 3 leads to the middle of the face.
        const Vector3 centre = box->transform().position() + worldNormal * 1.5f;
        Camera* camera = Camera::main();
        // A face is visible when its normal points toward the camera as seen from that face.
        // Testing from the face's centre, not along the view direction, accounts for perspective.
        if (Vector3::Dot(worldNormal, camera->transform().position() - centre) <= 0) continue;
        const Vector3 screen = camera->WorldToScreenPoint(centre);
        // A face turned away from the light keeps the ambient 0.2 and one square to it would reach
        // 1.2. Even then the box's red is 0.8 × 1.2 = 0.96, so no channel is clipped and the
        // product can be compared directly.
        const float share = 0.2f + std::max(0.0f, Vector3::Dot(worldNormal, toLight));
        EXPECT_TRUE(Near(picture.At(static_cast<int>(screen.x), static_cast<int>(screen.y)), boxColor * share,
                         5 / 255.0f))
            << "face " << normal;
        ++checked;
    }
    // A turned box shows three faces at most. The count also keeps the test from passing with
    // every face skipped.
    EXPECT_EQ(checked, 3);

    // Far past the fog's end the box is the fog colour.
    settings.fog = true;
    settings.fogColor = {0.5f, 0.6f, 0.7f, 1};
    settings.fogStartDistance = 1;
    // The box's centre is 10 units away and its corners are at most about 2.6 from there, so even
    // the nearest point lies beyond 5 and is fully fogged.
    settings.fogEndDistance = 5;
    picture = Shoot();
    EXPECT_TRUE(Near(picture.At(270, 480), settings.fogColor));
}

TEST_F(RendererTest, ViewportFollowsTheDrawableSize) {
    BuildScene();
    SDL_SetWindowSize(window->handle(), 300, 500);
    // Lets SDL take in the resize before the next frame is drawn. The checks compare with the
    // window's reported drawable size, not with 300 × 500, because pixels and window units may
    // differ.
    SDL_PumpEvents();
    const Picture picture = Shoot();
    EXPECT_EQ(Screen::width(), static_cast<int>(window->drawableSize().x));
    ASSERT_EQ(picture.width, Screen::width());
    ASSERT_EQ(picture.height, Screen::height());
    // The box stays in the middle of the smaller view.
    EXPECT_TRUE(Near(picture.At(picture.width / 2, picture.height / 2), boxColor));
}

TEST_F(RendererTest, ParticlesAndTrailsAreDrawn) {
    BuildScene();
    // Otherwise the opaque box would stand in the same place as the particle.
    box->SetActive(false);
    SceneObject* emitter = world.CreateObject("Sparks");
    auto& particles = emitter->AddComponent<ParticleSystem>();
    particles.startColor = Color::red();
    particles.startSpeed = 0;
    particles.startSize = 4;
    // With no steady emission and no speed, the single particle from Emit stays where it started
    // and the count of 1 below is exact.
    particles.rateOverTime = 0;
    particles.Emit(1);
    SceneObject* mover = world.CreateObject("Mover");
    auto& trail = mover->AddComponent<TrailRenderer>();
    trail.startColor = trail.endColor = Color::green();
    trail.startWidth = trail.endWidth = 0.5f;
    // The trail gets its left point in the step below and its right point in the step inside
    // Shoot. With a minimum distance of 0 no move is too short to be recorded.
    trail.minVertexDistance = 0;
    mover->transform().SetPosition({-3, -2, 0});
    world.Step();
    mover->transform().SetPosition({3, -2, 0});
    const Picture picture = Shoot();
    EXPECT_EQ(renderer->lastFrame().particles, 1);
    EXPECT_GE(renderer->lastFrame().trailPoints, 2);
    // The particle's soft disc is solid red at its centre; the ribbon is green along its middle.
    EXPECT_TRUE(Near(picture.At(270, 480), Color::red()));
    const Vector3 trailMiddle = Camera::main()->WorldToScreenPoint({0, -2, 0});
    EXPECT_TRUE(
        Near(picture.At(static_cast<int>(trailMiddle.x), static_cast<int>(trailMiddle.y)), Color::green()));
}

TEST_F(RendererTest, MissingSpriteImageIsLoggedOnceAndDrawnPlain) {
    BuildScene();
    SceneObject* canvasObject = world.CreateObject("Canvas", nullptr, true);
    canvasObject->AddComponent<Canvas>();
    Sprite broken;
    broken.texture = "Sprites/Broken";
    broken.width = broken.height = 4;
    auto& image = Element("Broken", canvasObject, {20, 20, 100, 100})->AddComponent<Image>();
    image.SetSprite(&broken);
    image.SetColor(Color::yellow());
    // Two steps here and one in Shoot draw the broken image three times, so an error count of 1
    // shows that the failure is remembered and not reported per frame.
    world.Step(2);
    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(70, 70), Color::yellow()));
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Sprites/Broken"));
}

TEST_F(RendererTest, CameraCanvasesSitAtTheirPlaneDistanceAndTheSceneCanHideThem) {
    BuildScene();
    SceneObject* canvasObject = world.CreateObject("Canvas", nullptr, true);
    auto& canvas = canvasObject->AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = Camera::main();
    SceneObject* backdrop = world.CreateObject("Backdrop", canvasObject, true);
    auto& rect = static_cast<LayoutRect&>(backdrop->transform());
    // Anchors at opposite corners with a size delta of zero stretch the image over the whole
    // canvas, whatever size the canvas takes from its plane distance.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>().SetColor(Color::cyan());

    // In front of the box (8.5 units away): the image covers everything.
    canvas.planeDistance = 5;
    Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(270, 480), Color::cyan()));
    EXPECT_TRUE(Near(picture.At(10, 950), Color::cyan()));
    // Behind it: the box shows through, the image fills the rest.
    canvas.planeDistance = 20;
    picture = Shoot();
    EXPECT_TRUE(Near(picture.At(270, 480), boxColor));
    EXPECT_TRUE(Near(picture.At(10, 950), Color::cyan()));
}

TEST_F(RendererTest, ScreenshotToAMissingDirectoryIsAClearError) {
    BuildScene();
    world.Step();
    std::string error;
    // This overload hands the reason to the caller, and the message has to name the path. The one
    // below has nowhere to put it, so the log is checked instead.
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir"), std::string::npos) << error;
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "/nonexistent-dir"));
}

} // namespace

namespace {

// A particle system on an overlay canvas's element is drawn with the canvas, in its element's units
// (here 2 pixels each), not in the 3D pass at a world point of pixel numbers.
TEST_F(RendererTest, ParticlesOnAUiElementAreDrawnWithTheirCanvas) {
    BuildScene();
    box->SetActive(false);
    SceneObject* canvasObject = world.CreateObject("Canvas", nullptr, true);
    canvasObject->AddComponent<Canvas>();
    SceneObject* element = Element("Coins", canvasObject, {100, 100, 10, 10});
    element->transform().SetLocalScale({2, 2, 1});
    auto& particles = element->AddComponent<ParticleSystem>();
    particles.startColor = Color::green();
    particles.startSpeed = 0;
    particles.startSize = 20;
    particles.rateOverTime = 0;
    particles.shapeRadius = 0;
    particles.Emit(1);
    // GetParticles fills this copy. The new position takes effect only once SetParticles writes it
    // back.
    Particle placed;
    ASSERT_EQ(particles.GetParticles(&placed, 1), 1);
    placed.position = {50, 25, 0};
    particles.SetParticles(&placed, 1);
    const Picture picture = Shoot();
    EXPECT_EQ(renderer->lastFrame().particles, 0) << "not drawn by the 3D pass";
    // The element's corner is at (100, 100) and its scale is 2, so the particle lands at 100 + 2 ×
    // 50 = 200 and 100 + 2 × 25 = 150. Its size of 20 units becomes 40 pixels, covering x 180 to
    // 220 and y 130 to 170.
    EXPECT_TRUE(Near(picture.At(200, 150), Color::green())) << "at the element's origin + 2 × (50, 25)";
    EXPECT_FALSE(Near(picture.At(100, 100), Color::green()));

    // With a sprite (top half white, bottom half black) each particle shows it, tinted.
    particles.sprite = Resources::Load<Sprite>("Sprites/HalfWhite");
    ASSERT_NE(particles.sprite.Get(), nullptr);
    const Picture withSprite = Shoot();
    // The sprite's halves meet at the particle's centre, y = 150, so 165 and 135 fall on either
    // side within its 40 pixels.
    EXPECT_TRUE(Near(withSprite.At(200, 165), Color::green())) << "the white half, tinted";
    EXPECT_TRUE(Near(withSprite.At(200, 135), Color::black())) << "the black half";
}

} // namespace
