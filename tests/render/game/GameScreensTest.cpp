/*
 * Drives the shipped game scene through its own menus and checks what a player would see, both in
 * object state and in pixels read back from the drawn frame. The fixture resets the game's global
 * state and points preferences at a temporary folder, so a test starts from a fresh save. A test
 * first calls Open, then clicks buttons, lets game time pass with Run, and takes a picture with
 * Shot. Layout boxes count y upward from the bottom while pictures count rows downward from the
 * top, so a check that uses both has to flip y.
 */
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/GamePause.h"
#include "Kestrion/GameSettings.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/scene/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RichLabel.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta::Kestrion {
namespace {

using FrameworkUI::UIButton;

// A screen rectangle in pixels from the bottom-left corner.
struct Box {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x = 100 and one starting at 100 are clear of each other.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    // Touching the window's edge still counts as inside: in a 540 wide window a box may end at
    // exactly 540.
    bool Inside(float width, float height) const {
        return left >= 0 && bottom >= 0 && right <= width && top <= height;
    }
};

// Corners 0 and 2 are opposite ones, taken as bottom-left and top-right. The cast is unchecked, so
// the object must be a UI one whose transform is a LayoutRect.
Box BoxOf(const engine::SceneObject& object) {
    engine::Vector3 c[4];
    static_cast<const engine::LayoutRect&>(object.transform()).GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The shipped game scene in a hidden window of the given size, drawn on SDL's offscreen driver. Frames
// that only move the game along are not drawn; Shot draws one and reads it back. With
// KESTRION_SCREENS_DIR set, every shot is also kept there (the README's pictures come from it).
class GameScreensTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the temporary folder already exists when the
    // preferences are pointed at it. Types are registered here because Open loads the scene later.
    GameScreensTest() {
        app::GameTypes::Register();
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
        engine::PreferenceStore::SetDefaultDataDirectory(data.path());
        App::ResetForTests();
        GameSettings::ResetForTests();
        GamePause::ResetForTests();
    }
    ~GameScreensTest() override {
        // The members are destroyed after this body, so the renderer has to leave the engine here,
        // while it still exists. It is null when Open was not called or found no window.
        if (renderer) engine::Engine::Get().RemoveSystem(renderer.get());
        GamePause::ResetForTests();
        GameSettings::ResetForTests();
        App::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    // False (the test skips) without an offscreen GL window.
    bool Open(int width, int height) {
        engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        settings.vsync = false;
        settings.videoDriver = "offscreen";
        std::string error;
        window = engine::Window::Create(settings, error);
        // A missing window only returns false, which the tests turn into a skip; a missing
        // renderer is also recorded as a failure below.
        if (!window) return false;
        renderer = engine::Renderer::Create(*window, error);
        EXPECT_NE(renderer, nullptr) << error;
        window->SyncScreen();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(App::GetSceneName()));
        // Gives the loaded scene a second of game time before the test touches it.
        Run(1);
        return renderer != nullptr;
    }

    void Run(double seconds) { world.StepSeconds(seconds); }

    // Pixels are packed three bytes each, row after row from the top, without padding.
    struct Picture {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;
        // Colour at (x, y) in pixels from the top-left corner.
        const unsigned char* At(int x, int y) const {
            // For a 540 wide picture, (20, 940) is pixel 940 * 540 + 20 = 507620, so its red byte
            // is at 1522860. The coordinates are not checked and must lie inside the picture.
            return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        }
        // Pixels of the area (top-left corner) for which `pick(r, g, b)` holds.
        template <class F> int Count(int x0, int y0, int x1, int y1, F pick) const {
            // The ranges are half-open: columns 60 to 480 and rows 85 to 105 cover 420 * 20 = 8400
            // pixels. The result of `pick` is added as 0 or 1.
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    n += pick(At(x, y)[0], At(x, y)[1], At(x, y)[2]);
            return n;
        }
    };

    // The renderer is in the engine for this one step only, which is why the frames of Run cost no
    // drawing. The step also moves the game on by a frame.
    Picture Shot(const std::string& name) {
        engine::Engine::Get().AddSystem(renderer.get());
        world.Step();
        const std::string file = data.path() + "/" + name + ".png";
        // The picture is read before Present, because the contents of a GL back buffer are
        // undefined after a swap.
        EXPECT_TRUE(engine::Screenshot::WritePng(file));
        window->Present();
        engine::Engine::Get().RemoveSystem(renderer.get());
        // The folder must already exist: this form of copy_file throws when it cannot copy. A
        // picture of the same name from an earlier run is replaced.
        if (const char* keep = std::getenv("KESTRION_SCREENS_DIR"))
            std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        Picture p;
        int channels = 0;
        // The final 3 makes stb deliver RGB whatever the file holds; `channels` receives the
        // file's own count and is not used.
        unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        EXPECT_NE(pixels, nullptr) << file;
        if (pixels) p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(pixels);
        return p;
    }

    UIManager& Ui() const { return *engine::Engine::Get().FindObjectOfType<UIManager>(); }
    Level& CurrentLevel() const { return *Ui().CurrentLevel(); }
    // The button of `screen` bound to `method`.
    UIButton& Button(FrameworkUI::UIBaseCanvas* screen, std::string_view method) const {
        std::vector<UIButton*> buttons;
        screen->sceneObject().GetComponentsInChildren(buttons, true);
        for (UIButton* b : buttons)
            for (const auto& call : b->OnClick().calls)
                if (call.method == method) return *b;
        ADD_FAILURE() << "no button for " << method;
        return *buttons.front();
    }
    // A mouse click at the centre of `button`.
    void Click(const UIButton& button) {
        const Box box = BoxOf(button.sceneObject());
        const engine::Vector2 at{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
        engine::Input::InjectPointer(engine::Input::mouseLeft, at, engine::PointerAction::Down);
        engine::Input::InjectPointer(engine::Input::mouseLeft, at, engine::PointerAction::Up);
        world.Step();
    }
    // The path starts below the UIManager's object. A missing object is reported but then
    // dereferenced, so the path must exist in the scene.
    engine::SceneObject& Find(const char* path) const {
        engine::SceneObject* found = Ui().sceneObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The failed screen's reason line contains `text` and is drawn dark on the panel in the shot `name`.
    void ExpectDarkReason(std::string_view text, const std::string& name) {
        engine::SceneObject& reason = Find("LevelFailedCanvas/Root/LevelFailedView/Panel/Reason");
        const std::string said = reason.GetComponent<engine::RichLabel>()->text();
        EXPECT_NE(said.find(text), std::string::npos) << said;
        const Box box = BoxOf(reason);
        const Picture p = Shot(name);
        // Flips y to picture rows: with a height of 960, a box top at 600 becomes row 360, and the
        // lower box bottom becomes the larger row.
        const int top = p.height - static_cast<int>(box.top),
                  bottom = p.height - static_cast<int>(box.bottom);
        EXPECT_GT(p.Count(static_cast<int>(box.left), top, static_cast<int>(box.right), bottom,
                          [](int r, int g, int b) { return r < 90 && g < 90 && b < 110; }),
                  300)
            << "the dark reason line";
    }
    // Needs the main menu on screen. A failing ASSERT here leaves only this helper, not the test
    // that called it.
    void Play() {
        Click(Button(Ui().MainMenuCanvas(), "PlayGameButtonHandler"));
        Run(1);
        ASSERT_TRUE(CurrentLevel().PlayerManager()->IsActive());
    }

    // Members are destroyed in reverse order: the renderer goes before the window it was created
    // on, then the temporary folder, and the world last.
    engine::testing::World world;
    engine::TemporaryDirectory data{"kestrion-screens"};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

constexpr auto kRed = [](int r, int g, int b) { return r > 200 && g < 90 && b < 90; };

TEST_F(GameScreensTest, TheGameplayScreenShowsTheRouteAndFramesTheNextGroup) {
    if (!Open(540, 960)) GTEST_SKIP() << "no offscreen GL window on this machine";
    Play();
    // Waits at most 40 * 0.5 = 20 seconds of game time and stops at the first deadline; the
    // assertion below tells a timeout from success.
    for (int i = 0; i < 40 && !CurrentLevel().NextDeadline(); ++i)
        Run(0.5);
    ASSERT_NE(CurrentLevel().NextDeadline(), nullptr) << "a group is awake with its deadline ahead";
    const Picture p = Shot("gameplay");
    // The route bar across the top, with the next deadline's mark in red on it.
    EXPECT_GT(p.Count(60, 85, 480, 105, [](int r, int g, int b) { return r < 110 && g < 120 && b < 150; }),
              3000)
        << "the dark bar over the sky";
    EXPECT_GT(p.Count(60, 80, 480, 110, kRed), 40) << "the next deadline's mark";
    // Below it, the frame around the group or the arrow toward it.
    EXPECT_GT(p.Count(0, 130, 540, 960, kRed), 150);
}

TEST_F(GameScreensTest, ThePauseButtonStopsTheGameAndThePausedOverlayResumesIt) {
    if (!Open(540, 960)) GTEST_SKIP() << "no offscreen GL window on this machine";
    Play();
    const double before = engine::Time::time();
    Click(Button(Ui().GameplayCanvas(), "ClickPauseButtonHandler"));
    Run(0.5); // the overlay fades in on real time
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Click itself steps the world once, which the tolerance allows for. A game that had kept
    // running would be about 0.5 ahead.
    EXPECT_NEAR(engine::Time::time(), before, 0.02);
    EXPECT_TRUE(engine::Audio::Mixer().paused());
    const Picture p = Shot("paused");
    EXPECT_GT(p.Count(60, 360, 480, 440, [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; }),
              1500)
        << "the white PAUSED";
    // A point 20 pixels in from the left and 20 up from the bottom, away from the overlay's text
    // and buttons.
    const unsigned char* dim = p.At(20, 940);
    EXPECT_LT(dim[1], 110) << "the ground under the dark overlay";

    engine::SceneObject& overlay = Find("PauseCanvas/Overlay");
    Click(*overlay.Find("ResumeButton")->GetComponent<UIButton>());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::Audio::Mixer().paused());
    EXPECT_FALSE(overlay.activeSelf());
}

// The wait ends when the failed screen appears, or after 90 * 0.5 = 45 seconds, well past the time
// the first group needs.
TEST_F(GameScreensTest, TheFailedScreenCountsTheEnemiesThatEscapedTheirDeadline) {
    if (!Open(540, 960)) GTEST_SKIP() << "no offscreen GL window on this machine";
    Play();
    // Nobody fires: the first group reaches its deadline waypoint alive (about 27 s after PLAY).
    for (int i = 0; i < 90 && !Ui().LevelFailedCanvas()->sceneObject().activeInHierarchy(); ++i)
        Run(0.5);
    Run(3.6); // the screen's entrance
    ASSERT_TRUE(Ui().LevelFailedCanvas()->sceneObject().activeInHierarchy());
    ExpectDarkReason("ENEMIES ESCAPED", "failed");
}

TEST_F(GameScreensTest, TheFailedScreenSaysTheCraftWasShotDown) {
    if (!Open(540, 960)) GTEST_SKIP() << "no offscreen GL window on this machine";
    Play();
    // Ends the craft directly, so the test does not depend on an enemy hitting it.
    CurrentLevel().PlayerManager()->Die();
    Run(3.6);
    ASSERT_TRUE(Ui().LevelFailedCanvas()->sceneObject().activeInHierarchy());
    ExpectDarkReason("SHOT DOWN", "failed-shot-down");
}

TEST_F(GameScreensTest, TheSettingsPopupSwitchesTheCameraShakeAndKeepsTheChoice) {
    if (!Open(540, 960)) GTEST_SKIP() << "no offscreen GL window on this machine";
    Click(Button(Ui().MainMenuCanvas(), "ShowSettings"));
    Run(1);
    engine::SceneObject& view = Find("SettingsCanvas/Root/SettingsView");
    ASSERT_TRUE(view.activeInHierarchy());
    engine::SceneObject& shake = *view.Find("Content/ShakeButton");
    const auto& label = *shake.Find("Face/Label")->GetComponent<engine::RichLabel>();
    // The preference folder is new, so this is the default and not a stored choice.
    EXPECT_EQ(label.text(), "ON");
    Click(*shake.GetComponent<UIButton>());
    EXPECT_EQ(label.text(), "OFF");
    EXPECT_FALSE(GameSettings::CameraShake());
    EXPECT_EQ(engine::PreferenceStore::Default().GetString(GameSettings::kShakeKey), "0");
    Shot("settings");
    // The popup's language button relabels the open switch at once, in every language and back.
    auto& language = *view.Find("Content/LanguageButton")->GetComponent<UIButton>();
    std::vector<std::string> offs;
    // Clicks until English comes round again, with 8 clicks as the limit. With two languages the
    // first click leaves English and the second returns, giving two entries, so a size of at least
    // 2 proves that another language was shown.
    do {
        Click(language);
        offs.push_back(label.text());
        EXPECT_EQ(label.text(), Lang::Localizer::GetText("settings.off", "OFF"))
            << Lang::LanguageName(Lang::Localizer::Language());
    } while (Lang::Localizer::Language() != Lang::Language::English && offs.size() < 8);
    EXPECT_EQ(offs.back(), "OFF");
    EXPECT_GE(offs.size(), 2u) << "the shipped languages";
}

// Both window shapes: the menu's title lines stay clear of its buttons, PLAY leaves the craft in
// view, and the shop's panel fits the window.
class WindowShapeTest : public GameScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WindowShapeTest, TheMenuAndTheShopFitTheWindow) {
    const auto [width, height] = GetParam();
    if (!Open(width, height)) GTEST_SKIP() << "no offscreen GL window on this machine";
    Run(1);
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    Shot("menu-" + shape);
    const Box play = BoxOf(Button(Ui().MainMenuCanvas(), "PlayGameButtonHandler").sceneObject());
    const Box shop = BoxOf(Button(Ui().MainMenuCanvas(), "ClickShopButtonHandler").sceneObject());
    for (const char* line : {"Title", "Tagline", "LevelTitle"}) {
        const Box box = BoxOf(Find((std::string("MainMenuCanvas/Root/MainMenuView/") + line).c_str()));
        EXPECT_FALSE(box.Overlaps(play)) << line;
        EXPECT_FALSE(box.Overlaps(shop)) << line;
        EXPECT_TRUE(box.Inside(width, height)) << line;
    }
    const PlayerManager& craft = *CurrentLevel().PlayerManager();
    const engine::Vector3 seen = craft.Camera()->WorldToScreenPoint(craft.transform().position());
    // The craft's position is a single point on screen, widened here to a box of 2 by 2 pixels to
    // compare it with the button.
    EXPECT_FALSE(play.Overlaps({seen.x - 1, seen.y - 1, seen.x + 1, seen.y + 1})) << "PLAY covers the craft";

    Click(Button(Ui().MainMenuCanvas(), "ClickShopButtonHandler"));
    Run(1);
    Shot("shop-" + shape);
    const Box panel = BoxOf(Find("ShopCanvas/Root/ShopView/Content/Panel"));
    EXPECT_TRUE(panel.Inside(width, height))
        << panel.left << "," << panel.bottom << " " << panel.right << "," << panel.top;
}

// Runs the test once in portrait and once in landscape.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{960, 540}));

} // namespace
} // namespace Orvanta::Kestrion
