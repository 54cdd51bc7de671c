#include "app/GameTypes.h"
#include "tests/app/GameProcess.h"

#include "Kestrion/App.h"
#include "Kestrion/GameSettings.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlEvents.h"
#include "engine/render/Window.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/World.h"
#include "engine/ui/LayoutRect.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::TemporaryDirectory;
using kestrion_test::GameRun;
using kestrion_test::RunGame;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Colour at (x, y) from the top-left corner.
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

bool LoadPng(const std::string& file, Picture& picture) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return false;
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return true;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "";
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (access((list.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs the windowed game on `data` for 45 frames and writes a screenshot to `shot`: on SDL's offscreen
// driver, else under xvfb-run. Exit code 3 when neither gives a window.
GameRun RunWindowedShot(const TemporaryDirectory& data, const std::string& shot) {
    const std::vector<std::string> args{"--data-dir", data.path(), "--frames", "45", "--screenshot", shot};
    // A sanitized game leaves the leaks of Mesa's GL driver unchecked, as this program does.
    const std::pair<std::string, std::string> noDriverLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
    GameRun run = RunGame(args, data.path(), {{"SDL_VIDEODRIVER", "offscreen"}, noDriverLeakCheck});
    if (run.exitCode == 3 && OnPath("xvfb-run"))
        run = RunGame(args, data.path(), {noDriverLeakCheck}, {"xvfb-run", "-a"});
    return run;
}

// The main menu of a fresh game, drawn in a 540 × 960 window and written by --screenshot: the title
// in white on the sky, the orange play button and the blue shop button where the scene puts them
// (reference canvas 1080 × 1920, so half its units), the 3D ground below.
TEST(WindowedGame, MainMenuScreenshotShowsTitleAndButtons) {
    TemporaryDirectory data;
    const std::string shot = data.path() + "/menu.png";
    GameRun run = RunWindowedShot(data, shot);
    if (run.exitCode == 3)
        GTEST_SKIP() << "no window: neither SDL's offscreen driver nor xvfb-run works here: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture p;
    ASSERT_TRUE(LoadPng(shot, p)) << shot;
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    int white = 0;
    for (int y = 130; y < 200; ++y)
        for (int x = 40; x < 500; ++x) {
            const unsigned char* c = p.At(x, y);
            white += c[0] > 235 && c[1] > 235 && c[2] > 235;
        }
    EXPECT_GT(white, 1500) << "the white title letters";

    const unsigned char* play = p.At(150, 960 - 270);
    EXPECT_TRUE(play[0] > 220 && play[1] > 140 && play[1] < 210 && play[2] < 90)
        << "play button: " << int(play[0]) << "," << int(play[1]) << "," << int(play[2]);
    const unsigned char* shop = p.At(180, 960 - 155);
    EXPECT_TRUE(shop[2] > 220 && shop[0] < 110)
        << "shop button: " << int(shop[0]) << "," << int(shop[1]) << "," << int(shop[2]);
    const unsigned char* sky = p.At(20, 20);
    EXPECT_GT(sky[2], sky[0] + 60) << "blue sky";
    const unsigned char* ground = p.At(20, 940);
    EXPECT_TRUE(ground[1] > ground[0] && ground[1] > ground[2]) << "green ground";
}

// The horizontal extent, in pixels, of the pixels in rows [top, bottom) that `ink` accepts.
template <class Ink> int InkWidth(const Picture& p, int top, int bottom, Ink ink) {
    int left = p.width, right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < p.width; ++x)
            if (ink(p.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

// The main menu of a game whose player chose Russian in an earlier run: the play button says ИГРАТЬ,
// a word of six letters where English has four, and the level title УРОВЕНЬ 01 is wider than
// LEVEL 01; the English menu of the same build is the measure.
TEST(WindowedGame, MainMenuInRussianShowsTheRussianWords) {
    struct Menu {
        int playWidth = 0, titleWidth = 0;
    };
    auto shoot = [](const char* language, Menu& menu) {
        TemporaryDirectory data;
        {
            engine::PreferenceStore store(data.path());
            store.SetString("currentLang", language);
            ASSERT_TRUE(store.Flush());
        }
        const std::string shot = data.path() + "/menu.png";
        GameRun run = RunWindowedShot(data, shot);
        if (run.exitCode == 3) GTEST_SKIP() << "no window here: " << run.err;
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Picture p;
        ASSERT_TRUE(LoadPng(shot, p)) << shot;
        ASSERT_EQ(p.height, 960);
        // The play label's dark brown on the orange button; the level title's white on the sky.
        menu.playWidth = InkWidth(p, 960 - 300, 960 - 240, [](const unsigned char* c) {
            return c[0] < 110 && c[1] < 70 && c[2] < 40;
        });
        menu.titleWidth = InkWidth(
            p, 280, 320, [](const unsigned char* c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; });
        engine::PreferenceStore reopened(data.path());
        EXPECT_EQ(reopened.GetString("currentLang"), language) << "the choice is kept";
    };
    Menu english, russian;
    shoot("English", english);
    if (IsSkipped() || HasFatalFailure()) return;
    shoot("Russian", russian);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_GT(english.playWidth, 60) << "PLAY is drawn";
    EXPECT_GT(russian.playWidth, english.playWidth + 40) << "ИГРАТЬ is drawn, not PLAY";
    EXPECT_GT(russian.titleWidth, english.titleWidth + 40) << "УРОВЕНЬ 01 is drawn, not LEVEL 01";
}

int clicks = 0;
void CountClick() {
    ++clicks;
}

// The shipped game scene of a fresh save in a hidden 540 × 960 offscreen window, drawn by the real
// renderer, 60 frames after it loaded. `ok` is false (with `error`) when no window can be had.
class WindowedScene {
public:
    WindowedScene() {
        app::GameTypes::Register();
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
        engine::PreferenceStore::SetDefaultDataDirectory(data.path());
        Orvanta::Kestrion::App::ResetForTests();
        Orvanta::Kestrion::GameSettings::ResetForTests();
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        settings.videoDriver = "offscreen";
        window = engine::Window::Create(settings, error);
        if (!window) return;
        renderer = engine::Renderer::Create(*window, error);
        if (!renderer) return;
        engine::Engine::Get().AddSystem(renderer.get());
        window->SyncScreen();
        events = std::make_unique<engine::SdlEvents>(*window);
        ok = engine::SceneManager::LoadSceneNow(Orvanta::Kestrion::App::GetSceneName());
        world.Step(60);
        ui = engine::Engine::Get().FindObjectOfType<Orvanta::Kestrion::UIManager>();
        ok = ok && ui;
    }
    ~WindowedScene() {
        if (renderer) engine::Engine::Get().RemoveSystem(renderer.get());
        Orvanta::Kestrion::App::ResetForTests();
        Orvanta::Kestrion::GameSettings::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    // The first button of `screen` whose click calls `method`.
    static Orvanta::FrameworkUI::UIButton* FindButton(Orvanta::FrameworkUI::UIBaseCanvas* screen,
                                                      const std::string& method) {
        std::vector<Orvanta::FrameworkUI::UIButton*> buttons;
        if (screen) screen->sceneObject().GetComponentsInChildren(buttons);
        for (auto* b : buttons)
            for (const auto& call : b->OnClick().calls)
                if (call.method == method) return b;
        return nullptr;
    }
    // The button's centre in window points from the bottom-left.
    static engine::Vector2 Centre(Orvanta::FrameworkUI::UIButton& button) {
        engine::Vector3 corners[4];
        button.RectTr()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // A mouse click at the button's centre, then `frames` frames.
    void Click(Orvanta::FrameworkUI::UIButton& button, int frames) {
        const engine::Vector2 at = Centre(button);
        engine::Input::InjectPointer(engine::Input::mouseLeft, at, engine::PointerAction::Down);
        world.Step();
        engine::Input::InjectPointer(engine::Input::mouseLeft, at, engine::PointerAction::Up);
        world.Step(frames);
    }

    engine::testing::World world;
    TemporaryDirectory data;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SdlEvents> events;
    Orvanta::Kestrion::UIManager* ui = nullptr;
    std::string error;
    bool ok = false;
};

// A finger tap on the main menu's shop button, pushed through SDL's event queue the way a touch
// screen delivers it (the finger events and the mouse events SDL makes up from them), presses the
// button exactly once.
TEST(WindowedGame, TapOnTheTouchScreenPressesAButtonOnce) {
    WindowedScene scene;
    if (!scene.window) GTEST_SKIP() << "no offscreen GL window on this machine: " << scene.error;
    ASSERT_TRUE(scene.ok) << scene.error;
    Orvanta::FrameworkUI::UIButton* shop =
        WindowedScene::FindButton(scene.ui->MainMenuCanvas(), "ClickShopButtonHandler");
    ASSERT_NE(shop, nullptr);
    clicks = 0;
    shop->OnClick().AddListener(&CountClick);

    const engine::Vector2 centre = WindowedScene::Centre(*shop);
    const float px = centre.x, py = centre.y;
    const engine::Vector2 points = scene.window->size();
    const float fx = px / points.x, fy = 1 - py / points.y; // SDL: normalised, from the top-left
    auto push = [&](Uint32 fingerType, Uint32 mouseType) {
        SDL_Event finger{};
        finger.type = fingerType;
        finger.tfinger.touchId = 1;
        finger.tfinger.fingerId = 7;
        finger.tfinger.x = fx;
        finger.tfinger.y = fy;
        SDL_PushEvent(&finger);
        SDL_Event mouse{};
        mouse.type = mouseType;
        mouse.button.which = SDL_TOUCH_MOUSEID;
        mouse.button.button = SDL_BUTTON_LEFT;
        mouse.button.x = static_cast<int>(px);
        mouse.button.y = static_cast<int>(points.y - py);
        SDL_PushEvent(&mouse);
        scene.events->Pump();
        scene.world.Step();
    };
    push(SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN);
    push(SDL_FINGERUP, SDL_MOUSEBUTTONUP);
    scene.world.Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scene.ui->ShopCanvas()->sceneObject().activeInHierarchy());
    shop->OnClick().RemoveListener(&CountClick);
}

// The main menu's settings button opens the settings popup over the dimmed menu: a white panel with
// the dark title, the blue sound button and the two page buttons. A click on the sound button mutes
// the game and shows the struck-through speaker. KESTRION_SETTINGS_PICTURE names a file to keep the
// picture in (the README's docs/settings.png is made so).
TEST(WindowedGame, TheSettingsButtonOpensThePopupAndItsSoundButtonMutesTheGame) {
    WindowedScene scene;
    if (!scene.window) GTEST_SKIP() << "no offscreen GL window on this machine: " << scene.error;
    ASSERT_TRUE(scene.ok) << scene.error;
    Orvanta::FrameworkUI::UIButton* open =
        WindowedScene::FindButton(scene.ui->MainMenuCanvas(), "ShowSettings");
    ASSERT_NE(open, nullptr);
    scene.Click(*open, 60);
    ASSERT_NE(scene.ui->SettingsCanvas(), nullptr);
    ASSERT_TRUE(scene.ui->SettingsCanvas()->sceneObject().activeInHierarchy());
    if (const char* keep = std::getenv("KESTRION_SETTINGS_PICTURE")) engine::Screenshot::WritePng(keep);

    Picture p;
    ASSERT_TRUE(engine::Screenshot::Capture(p.rgb, p.width, p.height));
    ASSERT_EQ(p.width, 540);
    const unsigned char* dimmedSky = p.At(20, 20);
    EXPECT_LT(dimmedSky[2], 140) << "the menu behind is dimmed: " << int(dimmedSky[2]);
    const unsigned char* panel = p.At(75, 470);
    EXPECT_TRUE(panel[0] > 225 && panel[1] > 225 && panel[2] > 225)
        << "white panel: " << int(panel[0]) << "," << int(panel[1]) << "," << int(panel[2]);
    int titleInk = 0;
    for (int y = 270; y < 300; ++y)
        for (int x = 150; x < 390; ++x)
            titleInk += p.At(x, y)[0] < 90;
    EXPECT_GT(titleInk, 300) << "the dark SETTINGS title";

    Orvanta::FrameworkUI::UIButton* sound =
        WindowedScene::FindButton(scene.ui->SettingsCanvas(), "ClickSoundButtonHandler");
    ASSERT_NE(sound, nullptr);
    const engine::Vector2 soundAt = WindowedScene::Centre(*sound);
    const unsigned char* blue = p.At(static_cast<int>(soundAt.x) + 30, 960 - static_cast<int>(soundAt.y));
    EXPECT_TRUE(blue[2] > 200 && blue[0] < 120) << "blue sound button";
    scene.Click(*sound, 5);
    EXPECT_TRUE(Orvanta::Kestrion::GameSettings::Muted());
}

} // namespace
